// Version information of the Unicode library.
#ifndef QD_UNICODE_UNICODE_LIBRARY_H
#define QD_UNICODE_UNICODE_LIBRARY_H

#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT UnicodeLibrary {
 public:
  static unsigned long VersionNumber();
  static const char* VersionString();
  // True only for the pair of interface numbers this build accepts.
  static bool VersionIsCompatible(unsigned long a, unsigned long b);
};

#endif
