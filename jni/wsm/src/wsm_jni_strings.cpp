#include "wsm_jni_strings.h"

#include <vector>

#include "wsm_jni_failures.h"

namespace qd::wsmjni::internal {

qd_ustring getStringValue(JNIEnv* env, jstring text) {
  if (text == nullptr) return qd_ustring();
  const jsize length = env->GetStringLength(text);
  check_java(env);
  qd_ustring units(static_cast<size_t>(length), 0);
  if (length > 0) {
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    check_java(env);
  }
  return units;
}

std::string getStringUTF8Value(JNIEnv* env, jstring text) {
  if (text == nullptr) return std::string();
  const jsize length = env->GetStringUTFLength(text);
  check_java(env);
  const jsize units = env->GetStringLength(text);
  check_java(env);
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  if (units > 0) {
    env->GetStringUTFRegion(text, 0, units, &bytes[0]);
    check_java(env);
  }
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

jstring getJStringValue(JNIEnv* env, const qd_ustring& text) {
  jstring result =
      env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  check_java(env);
  return result;
}

jstring getJStringValue(JNIEnv* env, const unsigned short* text) {
  static const unsigned short empty = 0;
  if (text == nullptr) text = &empty;
  const size_t length = qd_us_char_traits::length(text);
  jstring result = env->NewString(reinterpret_cast<const jchar*>(text), static_cast<jsize>(length));
  check_java(env);
  return result;
}

} // namespace qd::wsmjni::internal
