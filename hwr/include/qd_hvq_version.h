// The version of the Korean analyzer library and of its interface.
#ifndef QD_HVQ_VERSION_H
#define QD_HVQ_VERSION_H

#include "qd_hwr_export.h"

// True exactly for interface version 5, the one this library serves.
QD_HWR_EXPORT bool HVQ_VersionIsCompatible(int version);
// 0x07126400: 7.18.100, one byte each for major, minor and patch.
QD_HWR_EXPORT unsigned HVQ_VersionNumber();
// "Version 7.18.100 (<branch>), <Mon> <day> <year> <hh:mm:ss>": the build's
// branch name, date and time.
QD_HWR_EXPORT const char* HVQ_VersionString();

#endif
