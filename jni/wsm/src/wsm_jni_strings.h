// Texts across the boundary. Java strings are copied out (never pinned)
// before anything parses them, and native texts become new Java strings.
#ifndef QD_WSM_JNI_STRINGS_H
#define QD_WSM_JNI_STRINGS_H

#include <jni.h>

#include <string>

#include "qd_ustring.h"

namespace qd::wsmjni::internal {

// The units of the Java string, copied with GetStringRegion; null gives an
// empty text. JavaIsUpset when the host raised.
qd_ustring getStringValue(JNIEnv* env, jstring text);

// The Java string in the host's modified UTF-8; null gives an empty text.
std::string getStringUTF8Value(JNIEnv* env, jstring text);

// A new Java string of the text's units (a zero-terminated text up to its
// terminator); null gives an empty string.
jstring getJStringValue(JNIEnv* env, const qd_ustring& text);
jstring getJStringValue(JNIEnv* env, const unsigned short* text);

// A local reference deleted when it goes out of scope, so that loops over
// many names stay within the host's local-reference capacity.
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

} // namespace qd::wsmjni::internal

#endif
