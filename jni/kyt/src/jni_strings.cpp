#include "jni_strings.h"

#include <vector>

#include "kyt_jni_failures.h"
#include "qd_xwchar.h"

namespace qd::kytjni::internal {

qd_ustring StringFromJava(JNIEnv* env, jstring text) {
  const jsize length = env->GetStringLength(text);
  check_java(env);
  qd_ustring units(static_cast<size_t>(length), 0);
  if (length > 0) {
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
    check_java(env);
  }
  return units;
}

jstring JavaFromString(JNIEnv* env, const unsigned short* text) {
  static const unsigned short empty = 0;
  if (text == nullptr) text = &empty;
  const size_t length = qd_us_char_traits::length(text);
  jstring result = env->NewString(reinterpret_cast<const jchar*>(text), static_cast<jsize>(length));
  check_java(env);
  return result;
}

jstring JavaFromString(JNIEnv* env, const qd_ustring& text) {
  jstring result =
      env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  check_java(env);
  return result;
}

std::string Utf8FromUnits(const qd_ustring& units) {
  std::vector<char> bytes(3 * units.size() + 4);
  const size_t written =
      qd_xutf16toutf8_lengths(bytes.data(), bytes.size(), units.data(), units.size(), nullptr);
  return std::string(bytes.data(), written);
}

} // namespace qd::kytjni::internal
