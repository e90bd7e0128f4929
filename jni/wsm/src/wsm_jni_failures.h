// How the matcher binding turns a C++ failure into a Java exception. Each
// export runs its body through guarded(), which catches everything and
// raises the Java exception of the row that fits:
//
//   QDNM::NameMatchingException   NameMatchingException "<message> (JNI Line: N)\n"
//   JavaIsUpset                   nothing: the pending Java exception stands
//   RepackagedDelayLoadException  RuntimeException "Delay load exception"
//   std::bad_alloc                OutOfMemoryError "bad_alloc caught at hqi_jni, line N"
//   std::bad_exception            RuntimeException "bad_exception caught at hqi_jni,"
//   other std::exception          RuntimeException "some other std::exception caught at hqi_jni"
//   anything else                 RuntimeException "C++ Runtime Exception"
//
// RuntimeException texts read "<text> (JNI Line: N)\n", N naming the export.
// Loading a server from a Java loader raises the matcher library's own
// exceptions as a RuntimeException with the bare message instead.
// While a Java exception is pending nothing more is raised and no JNI call
// but the exception-safe ones is made: the host sees the first exception.
#ifndef QD_WSM_JNI_FAILURES_H
#define QD_WSM_JNI_FAILURES_H

#include <jni.h>

#include <string>

#include "jni_boundary.h"

namespace qd::wsmjni::internal {

using jnicommon::check_java;
using jnicommon::JavaIsUpset;
using jnicommon::line_message;
using jnicommon::raise;

// What a failed delayed library load becomes in the Windows builds; here it
// exists so that the binding's catch row is the same on every platform.
class RepackagedDelayLoadException {
 public:
  explicit RepackagedDelayLoadException(unsigned code) : code_(code) {}
  unsigned code() const { return code_; }

 private:
  unsigned code_;
};

// How the matcher library's exceptions are raised at a site.
enum class MatcherExceptionRow {
  Numbered, // the Java matcher exception, message with the site's number
  Bare,     // java/lang/RuntimeException with the message unchanged
};

// Raises the Java exception for the exception being handled; call it only
// inside a catch block.
void report_current_failure(JNIEnv* env, int line,
                            MatcherExceptionRow row = MatcherExceptionRow::Numbered);

// The Java matcher exception with "<message> (JNI Line: <line>)\n".
void throwWSMException(JNIEnv* env, const char* message, int line);
// java/lang/NullPointerException with the message.
void raise_null_pointer(JNIEnv* env, const char* message);

// Test builds install a hook that every guarded body calls first, so that
// each row of the table can be reached from Java; shipped builds leave it
// null.
using FailureHook = void (*)(JNIEnv* env, int line);
extern FailureHook test_failure_hook;

inline void run_test_failure_hook(JNIEnv* env, int line) {
  if (test_failure_hook != nullptr) test_failure_hook(env, line);
}

// Runs the body; any failure is reported for the site and fallback returned.
template <typename Result, typename Body>
Result guarded(JNIEnv* env, int line, Result fallback, Body&& body) {
  try {
    run_test_failure_hook(env, line);
    return body();
  } catch (...) {
    report_current_failure(env, line);
    return fallback;
  }
}

template <typename Body>
void guarded_void(JNIEnv* env, int line, Body&& body) {
  try {
    run_test_failure_hook(env, line);
    body();
  } catch (...) {
    report_current_failure(env, line);
  }
}

} // namespace qd::wsmjni::internal

#endif
