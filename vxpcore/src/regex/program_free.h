// Releasing a compiled program, and the function table that carries the
// release function inside every compiled record.
#ifndef QD_VXPCORE_REGEX_PROGRAM_FREE_H
#define QD_VXPCORE_REGEX_PROGRAM_FREE_H

#include "qd_regex_program.h"

namespace qd::vxpcore::internal {

// The table's free entry: releases the program of a compiled record and
// leaves the record empty; does nothing for an empty record.
void rfree(regex_t* re);

// The table every compiled record points to.
extern const RegFunctions functions;

// Back-reference comparisons of n units: 0 when equal. casecmp folds the
// case of units below 128 only.
int cmp(const unsigned short* a, const unsigned short* b, size_t n);
int casecmp(const unsigned short* a, const unsigned short* b, size_t n);

} // namespace qd::vxpcore::internal

#endif
