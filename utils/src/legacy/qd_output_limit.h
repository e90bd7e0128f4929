// Output counts of the legacy converters are ints. An encoder whose input
// could need more than INT_MAX bytes refuses it before reading it (result
// 0, nothing written); a byte converter, which reports what it consumed,
// converts the longest prefix whose output fits and stops there.
#ifndef QD_LEGACY_OUTPUT_LIMIT_H
#define QD_LEGACY_OUTPUT_LIMIT_H

#include <climits>
#include <cstdint>

namespace qd_legacy {

// Whether count input units or bytes, at most per_input output bytes each
// plus extra, fit an int.
inline bool OutputFits(int count, int per_input, int extra = 0) {
  return count <= 0 ||
         static_cast<int64_t>(count) * per_input + extra <= static_cast<int64_t>(INT_MAX);
}

// The longest input length whose output fits.
inline int FittingLength(int length, int per_input, int extra = 0) {
  if (OutputFits(length, per_input, extra)) return length;
  return (INT_MAX - extra) / per_input;
}

} // namespace qd_legacy

#endif
