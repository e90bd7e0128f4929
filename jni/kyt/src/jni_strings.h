// Texts across the boundary: Java strings as UTF-16 units and back.
#ifndef QD_KYT_JNI_STRINGS_H
#define QD_KYT_JNI_STRINGS_H

#include <jni.h>

#include <string>

#include "jni_units.h"
#include "qd_ustring.h"

namespace qd::kytjni::internal {

using jnicommon::java_from_units;
using jnicommon::LocalRef;
using jnicommon::units_from_java;

// The UTF-16 units as UTF-8.
std::string Utf8FromUnits(const qd_ustring& units);

} // namespace qd::kytjni::internal

#endif
