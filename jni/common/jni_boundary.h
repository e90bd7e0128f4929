// What every binding does at the Java boundary the same way: leaving an
// export while a Java exception is pending, raising an exception without
// covering one that is pending, and deleting local references in loops
// (texts as UTF-16 units: jni_units.h). Header only, so that each binding
// keeps its own hidden copy and exports nothing but its native methods.
#ifndef QD_JNI_BOUNDARY_H
#define QD_JNI_BOUNDARY_H

#include <jni.h>

#include <cstdio>
#include <string>

namespace qd::jnicommon {

// Thrown right after a JNI call that left a Java exception pending, to leave
// the export with that exception still pending.
class JavaIsUpset {};

// Throws JavaIsUpset when a Java exception is pending.
inline void check_java(JNIEnv* env) {
  if (env->ExceptionCheck()) throw JavaIsUpset();
}

// Raises an exception of the held class with the message, unless one is
// already pending or the class is missing.
inline void raise(JNIEnv* env, jclass type, const char* message) {
  if (env->ExceptionCheck() || type == nullptr) return;
  env->ThrowNew(type, message);
}

// Raises an exception of the named class with the message, unless one is
// already pending.
inline void raise(JNIEnv* env, const char* class_name, const char* message) {
  if (env->ExceptionCheck()) return;
  jclass type = env->FindClass(class_name);
  if (type == nullptr) return; // NoClassDefFoundError is pending instead
  env->ThrowNew(type, message);
  env->DeleteLocalRef(type);
}

// "<text> (JNI Line: <line>)\n": the wording of the failure messages that
// name the export they came from.
inline std::string line_message(const char* text, int line) {
  char tail[48];
  std::snprintf(tail, sizeof tail, " (JNI Line: %i)\n", line);
  return std::string(text) + tail;
}

// A local reference deleted when it goes out of scope, so that loops over
// many items stay within the host's local-reference capacity.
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

} // namespace qd::jnicommon

#endif
