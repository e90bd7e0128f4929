// Case variants of characters for REG_ICASE.
#ifndef QD_VXPCORE_REGEX_CASE_MAP_H
#define QD_VXPCORE_REGEX_CASE_MAP_H

#include "regex/charvec.h"

namespace qd::vxpcore::internal {

// Simple lower- and upper-case forms; a character without one maps to itself.
unsigned short lowercase(unsigned short c);
unsigned short uppercase(unsigned short c);

// The compiler's vector holding c, its lower-case form when different and
// its upper-case form when different; null when out of memory.
RegCharVec* allcases(RegCompiler* v, unsigned short c);

} // namespace qd::vxpcore::internal

#endif
