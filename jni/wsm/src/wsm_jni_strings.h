// Texts across the boundary. Java strings are copied out (never pinned)
// before anything parses them, and native texts become new Java strings.
#ifndef QD_WSM_JNI_STRINGS_H
#define QD_WSM_JNI_STRINGS_H

#include <jni.h>

#include <string>

#include "jni_units.h"
#include "qd_ustring.h"

namespace qd::wsmjni::internal {

using jnicommon::java_from_units;
using jnicommon::LocalRef;
using jnicommon::units_from_java;

// The Java string in the host's modified UTF-8; null gives an empty text.
std::string getStringUTF8Value(JNIEnv* env, jstring text);

} // namespace qd::wsmjni::internal

#endif
