#include "qd_hvq_version.h"

#include <cstdio>
#include <cstring>

#ifndef QD_HVQ_BUILD_BRANCH
#define QD_HVQ_BUILD_BRANCH "main"
#endif

bool HVQ_VersionIsCompatible(int version) { return version == 5; }

unsigned HVQ_VersionNumber() { return 0x07126400; }

const char* HVQ_VersionString() {
  static const char* const text = [] {
    // __DATE__ pads a day below 10 with a space ("Dec  8 2026"): the day
    // is written without it.
    static char buffer[96];
    const char* date = __DATE__;
    char month[4] = {};
    int day = 0;
    int year = 0;
    std::sscanf(date, "%3s %d %d", month, &day, &year);
    std::snprintf(buffer, sizeof buffer, "Version 7.18.100 (%s), %s %d %d %s", QD_HVQ_BUILD_BRANCH,
                  month, day, year, __TIME__);
    return buffer;
  }();
  return text;
}
