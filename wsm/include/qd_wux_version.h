// The version of the Chinese analyzer's interface, for callers that build
// on the analyzer (the Chinese script converter checks it before it makes
// its analyzer coordinator).
#ifndef QD_WUX_VERSION_H
#define QD_WUX_VERSION_H

#include "qd_wsm_export.h"

// 0x07126403.
QD_WSM_EXPORT unsigned WUX_VersionNumber();
// "Version 7.18.100, Feb 10 2022 00:05:28".
QD_WSM_EXPORT const char* WUX_VersionString();
// True only for interface version 6, the one this analyzer serves.
QD_WSM_EXPORT bool WUX_VersionIsCompatible(unsigned version);

#endif
