// Texts across the Java boundary as UTF-16 units, for the bindings over the
// suite's libraries (see jni_boundary.h).
#ifndef QD_JNI_UNITS_H
#define QD_JNI_UNITS_H

#include <jni.h>

#include "jni_boundary.h"
#include "qd_ustring.h"

namespace qd::jnicommon {

// The units of the Java string, copied with GetStringRegion (never pinned);
// null gives an empty text. JavaIsUpset when the host raised.
inline qd_ustring units_from_java(JNIEnv* env, jstring text) {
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

// A new Java string of the text's units, or of a zero-terminated text up to
// its terminator (null gives an empty string). JavaIsUpset when it could not
// be made.
inline jstring java_from_units(JNIEnv* env, const qd_ustring& text) {
  jstring result =
      env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
  check_java(env);
  return result;
}

inline jstring java_from_units(JNIEnv* env, const unsigned short* text) {
  static const unsigned short empty = 0;
  if (text == nullptr) text = &empty;
  const size_t length = qd_us_char_traits::length(text);
  jstring result = env->NewString(reinterpret_cast<const jchar*>(text), static_cast<jsize>(length));
  check_java(env);
  return result;
}

} // namespace qd::jnicommon

#endif
