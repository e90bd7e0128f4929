// Small JNI helpers of the address binding: texts and byte arrays copied
// across the boundary, field look-ups that report a missing field by result
// instead of a pending error, and the null-pointer exception.
#ifndef QD_JPO_JNI_SUPPORT_H
#define QD_JPO_JNI_SUPPORT_H

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "jni_boundary.h"

namespace qd::jpo::internal {

using jnicommon::LocalRef;

// The modified UTF-8 characters of a Java string, released on destruction.
class Utf8Chars {
 public:
  Utf8Chars(JNIEnv* env, jstring text);
  ~Utf8Chars();
  Utf8Chars(const Utf8Chars&) = delete;
  Utf8Chars& operator=(const Utf8Chars&) = delete;

  // Null when the string was null or the characters could not be had (then
  // an OutOfMemoryError is pending).
  const char* get() const { return chars_; }

 private:
  JNIEnv* env_;
  jstring text_;
  const char* chars_ = nullptr;
};

// The characters of a Java string copied out: none for a null string. False
// when copying failed with an exception pending.
bool copy_text(JNIEnv* env, jstring text, std::optional<std::string>* out);

// The elements of a byte array followed by a zero byte, so that an array
// without its own terminating zero is never read past its end.
std::vector<char> zero_terminated_copy(JNIEnv* env, jbyteArray bytes);

// A new byte array holding the text and one terminating zero byte; null with
// an exception pending when it cannot be made.
jbyteArray zero_terminated_bytes(JNIEnv* env, const char* text);

// The field of the class, or null when the class lacks it (the error that
// GetFieldID raised is cleared: the binding reports this by its result).
jfieldID find_field(JNIEnv* env, jclass type, const char* name, const char* signature);

// Raises java/lang/NullPointerException with the message.
void throw_null_pointer(JNIEnv* env, const char* message);

} // namespace qd::jpo::internal

#endif
