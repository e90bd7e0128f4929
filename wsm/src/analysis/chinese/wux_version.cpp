/*
 * Reports a fixed version number and string, and accepts only version 6 as compatible.
 */
#include "qd_wux_version.h"

unsigned WUX_VersionNumber() { return 0x07126403; }

const char* WUX_VersionString() { return "Version 7.18.100, Feb 10 2022 00:05:28"; }

bool WUX_VersionIsCompatible(unsigned version) { return version == 6; }
