// Names of characters, as used by collating elements ([[.hyphen.]]) and by
// the escapes \a and \e.
#ifndef QD_VXPCORE_REGEX_CHAR_NAMES_H
#define QD_VXPCORE_REGEX_CHAR_NAMES_H

#include "regex/compiler.h"

namespace qd::vxpcore::internal {

struct RegCharName {
  const char* name;
  unsigned short code;
};

// The name table in search order (many characters have two names).
extern const RegCharName cnames[];
extern const int cnamesSize;

// Code of the character named by the units [start, end), or -1. Names are
// compared unit by unit and case-sensitively.
int lookup_cname(const unsigned short* start, const unsigned short* end);

// Whether the units [start, end) spell the ASCII text `name` exactly.
bool units_equal(const unsigned short* start, const unsigned short* end, const char* name);

// The character a collating element stands for: one unit stands for itself,
// a longer text is a name (REG_ECOLLATE when unknown, or empty).
unsigned short element(RegCompiler* v, const unsigned short* start, const unsigned short* end);

} // namespace qd::vxpcore::internal

#endif
