// Named character classes inside brackets: [[:Lu:]], [[:Han:]], [[:alpha:]].
#ifndef QD_VXPCORE_REGEX_CHAR_CLASSES_H
#define QD_VXPCORE_REGEX_CHAR_CLASSES_H

#include "regex/charvec.h"

namespace qd::vxpcore::internal {

// POSIX class names in their fixed order.
extern const char* const classNames[];
extern const int classNamesSize;

// The compiler's vector filled with the class named by the units
// [start, end): a Unicode property (general category or script) first, then
// a POSIX class; with `icase`, "lower" and "upper" mean "alpha". An empty or
// unknown name records REG_ECTYPE and returns null.
RegCharVec* cclass(RegCompiler* v, const unsigned short* start, const unsigned short* end,
                   bool icase);

} // namespace qd::vxpcore::internal

#endif
