/*
 * Reports fixed version values and accepts just one pair of numbers, 28 and 32, as compatible.
 */
#include "unicode_library.h"

unsigned long UnicodeLibrary::VersionNumber() { return 0x04272001UL; }

const char* UnicodeLibrary::VersionString() { return "VELU 4.2.7, Oct 26 2016 20:31:13"; }

bool UnicodeLibrary::VersionIsCompatible(unsigned long a, unsigned long b) {
  return a == 28 && b == 32;
}
