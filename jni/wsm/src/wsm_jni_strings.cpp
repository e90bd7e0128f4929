/*
 * Copies a Java string into a byte string the caller owns.
 */
#include "wsm_jni_strings.h"

#include <vector>

#include "wsm_jni_failures.h"

namespace qd::wsmjni::internal {

std::string getStringUTF8Value(JNIEnv* env, jstring text) {
  if (text == nullptr) return std::string();
  const jsize length = env->GetStringUTFLength(text);
  check_java(env);
  const jsize units = env->GetStringLength(text);
  check_java(env);
  // One extra byte leaves room for a terminator; the resize below removes it. "é" is one unit but
  // two bytes: three allocated, two kept.
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  if (units > 0) {
    env->GetStringUTFRegion(text, 0, units, &bytes[0]);
    check_java(env);
  }
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

} // namespace qd::wsmjni::internal
