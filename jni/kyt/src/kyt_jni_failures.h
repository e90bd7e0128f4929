// How the translator binding turns a C++ failure into a Java exception. Each
// export runs its body through guarded(), which catches everything and
// raises the Java exception of the row that fits:
//
//   TranslatorStartupException   (creation only) KYTException "Failed to create translator: ..."
//   TranslatorException          the export's class, with the library's message
//   JavaIsUpset                  (opening, closing) NativeCodeInternalError
//   RepackagedDelayLoadException RuntimeException "Delay load exception"
//   std::bad_alloc               OutOfMemoryError "bad_alloc caught at kyt_jni, line N"
//   std::bad_exception           RuntimeException "bad_exception caught at kyt_jni,"
//   other std::exception         RuntimeException "some other std::exception caught at kyt_jni"
//   anything else                RuntimeException "C++ Runtime Exception"
//
// RuntimeException texts read "<text> (JNI Line: N)\n", N naming the export.
// While a Java exception is pending nothing more is raised: the host sees
// the first exception.
#ifndef QD_KYT_JNI_FAILURES_H
#define QD_KYT_JNI_FAILURES_H

#include <jni.h>

#include <string>

#include "jni_boundary.h"

namespace qd::kytjni::internal {

using jnicommon::check_java;
using jnicommon::JavaIsUpset;
using jnicommon::line_message;
using jnicommon::raise;

// What a failed delayed library load becomes in the Windows builds; here it
// exists so that the binding's catch row is the same on every platform.
class RepackagedDelayLoadException {
 public:
  RepackagedDelayLoadException(unsigned code, std::string description)
      : code_(code), description_(std::move(description)) {}
  unsigned code() const { return code_; }
  const std::string& description() const { return description_; }

 private:
  unsigned code_;
  std::string description_;
};

// Where a failure is reported, and how that export words the rows that
// differ between exports.
struct FailureSite {
  enum class Kind { Plain, Opening, Closing, Creation };
  int line; // the number in the messages
  Kind kind = Kind::Plain;
  const std::string* path = nullptr; // opening: the root converted so far
};

// Raises the Java exception for the exception being handled; call it only
// inside a catch block.
void report_current_failure(JNIEnv* env, const FailureSite& site);

// Runs the body; any failure is reported for the site and fallback returned.
template <typename Result, typename Body>
Result guarded(JNIEnv* env, const FailureSite& site, Result fallback, Body&& body) {
  try {
    return body();
  } catch (...) {
    report_current_failure(env, site);
    return fallback;
  }
}

template <typename Body>
void guarded_void(JNIEnv* env, const FailureSite& site, Body&& body) {
  try {
    body();
  } catch (...) {
    report_current_failure(env, site);
  }
}

} // namespace qd::kytjni::internal

#endif
