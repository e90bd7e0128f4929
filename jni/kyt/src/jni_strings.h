// Texts across the boundary: Java strings as UTF-16 units and back.
#ifndef QD_KYT_JNI_STRINGS_H
#define QD_KYT_JNI_STRINGS_H

#include <jni.h>

#include <string>

#include "qd_ustring.h"

namespace qd::kytjni::internal {

// The units of a non-null Java string (JavaIsUpset when the copy failed).
qd_ustring StringFromJava(JNIEnv* env, jstring text);

// A new Java string of the zero-terminated UTF-16 text (JavaIsUpset when it
// could not be made).
jstring JavaFromString(JNIEnv* env, const unsigned short* text);
jstring JavaFromString(JNIEnv* env, const qd_ustring& text);

// The UTF-16 units as UTF-8.
std::string Utf8FromUnits(const qd_ustring& units);

// A local reference deleted when it goes out of scope, so that loops over
// many results stay within the host's local-reference capacity.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_ != nullptr) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

} // namespace qd::kytjni::internal

#endif
