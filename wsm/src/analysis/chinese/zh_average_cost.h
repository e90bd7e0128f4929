// The average cost of a segmentation theory: its total over the units that
// count, at most all ones (a larger quotient ranks as badly as no average).
// Every word a theory takes asks for it, and the total nearly always fits
// 32 bits, where the processor divides in a fraction of the time that a
// 64-bit division takes; the 64-bit quotient is kept for the tests that
// compare the two. units is never 0.
#ifndef QD_WSM_ZH_AVERAGE_COST_H
#define QD_WSM_ZH_AVERAGE_COST_H

#include <algorithm>
#include <cstdint>

namespace qd::wsm::internal {

inline uint32_t ZhAverageCostWide(uint64_t total, uint32_t units) {
  return static_cast<uint32_t>(std::min<uint64_t>(total / units, 0xFFFFFFFF));
}

inline uint32_t ZhAverageCost(uint64_t total, uint32_t units) {
  // A 32-bit total gives a 32-bit quotient: nothing to clamp.
  if (total <= 0xFFFFFFFF) return static_cast<uint32_t>(total) / units;
  return ZhAverageCostWide(total, units);
}

} // namespace qd::wsm::internal

#endif
