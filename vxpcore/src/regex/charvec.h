// RegCharVec: a transient set of characters (single characters and ranges)
// through which classes, ranges and case variants reach the automaton.
#ifndef QD_VXPCORE_REGEX_CHARVEC_H
#define QD_VXPCORE_REGEX_CHARVEC_H

#include "regex/compiler.h"

struct RegCharVec {
  int nchrs;              // single characters held
  int chrspace;           // room for single characters
  unsigned short* chrs;   // the single characters
  int nranges;            // ranges held
  int rangespace;         // room for ranges
  unsigned short* ranges; // pairs first, last (first <= last)
};

namespace qd::vxpcore::internal {

// A new empty vector with the given room, or null when out of memory.
RegCharVec* newcvec(int nchrs, int nranges);
void freecvec(RegCharVec* cv);
void clearcvec(RegCharVec* cv);

// The compiler's reusable vector, emptied, with at least the given room;
// null (REG_ESPACE recorded) when out of memory.
RegCharVec* getcvec(RegCompiler* v, int nchrs, int nranges);

// Add to a vector sized by its caller; running out of room would be a bug
// of the caller and records REG_ASSERT instead of writing past the end.
void addchr(RegCompiler* v, RegCharVec* cv, unsigned short c);
void addrange(RegCompiler* v, RegCharVec* cv, unsigned short first, unsigned short last);

} // namespace qd::vxpcore::internal

#endif
