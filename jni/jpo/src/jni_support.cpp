/*
 * Carries text and bytes across the JNI boundary by copying, with Utf8Chars pairing the JVM's get
 * and release calls around a borrowed text. Failures come back as results, and where an exception
 * is left pending the caller must return before making ordinary JNI calls.
 */
#include "jni_support.h"

#include <cstdint>

namespace qd::jpo::internal {

Utf8Chars::Utf8Chars(JNIEnv* env, jstring text) : env_(env), text_(text) {
  if (text_ != nullptr) chars_ = env_->GetStringUTFChars(text_, nullptr);
}

Utf8Chars::~Utf8Chars() {
  if (chars_ != nullptr) env_->ReleaseStringUTFChars(text_, chars_);
}

bool copy_text(JNIEnv* env, jstring text, std::optional<std::string>* out) {
  out->reset();
  if (text == nullptr) return true;
  Utf8Chars chars(env, text);
  if (chars.get() == nullptr) return false;
  // The copy must be made here, because the borrowed characters are released when chars goes out
  // of scope.
  out->emplace(chars.get());
  return true;
}

std::vector<char> zero_terminated_copy(JNIEnv* env, jbyteArray bytes) {
  jsize length = env->GetArrayLength(bytes);
  std::vector<char> copy(static_cast<size_t>(length) + 1, '\0');
  env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte*>(copy.data()));
  return copy;
}

jbyteArray zero_terminated_bytes(JNIEnv* env, const char* text) {
  if (text == nullptr) text = "";
  std::string::size_type length = std::char_traits<char>::length(text);
  // The zero byte has to fit in a jsize too: the longest text accepted is 2147483646 bytes, giving
  // an array of 2147483647.
  if (length >= static_cast<std::string::size_type>(INT32_MAX)) {
    env->ThrowNew(env->FindClass("java/lang/OutOfMemoryError"), "text too long for a Java array");
    return nullptr;
  }
  jsize size = static_cast<jsize>(length) + 1;
  jbyteArray array = env->NewByteArray(size);
  if (array == nullptr) return nullptr;
  env->SetByteArrayRegion(array, 0, size, reinterpret_cast<const jbyte*>(text));
  return array;
}

jfieldID find_field(JNIEnv* env, jclass type, const char* name, const char* signature) {
  jfieldID field = env->GetFieldID(type, name, signature);
  if (field == nullptr) env->ExceptionClear();
  return field;
}

void throw_null_pointer(JNIEnv* env, const char* message) {
  jclass type = env->FindClass("java/lang/NullPointerException");
  if (type != nullptr) env->ThrowNew(type, message);
}

} // namespace qd::jpo::internal
