// Bisection over the sorted letter slots of a trie node. Slot k (1-based)
// is the 16-bit letter at slots + 2k. Both functions give the first slot in
// [1, size] whose letter is not below the one sought, or size + 1.
//
// Padded nodes hold a power of two of slots, which lets the search halve a
// step each round and choose without a branch; the general halving stays
// for the tests that hold the two against each other.
#ifndef QD_R7BISECT_H
#define QD_R7BISECT_H

#include "dictionary/r7bytes.h"

#include <cstdint>

namespace r7 {

inline uint32_t lower_bound_halving(const unsigned char* slots, uint32_t size, uint16_t letter) {
  uint32_t lo = 1, hi = size + 1;
  while (lo < hi) {
    const uint32_t mid = lo + (hi - lo) / 2;
    if (read16(slots + 2 * uint64_t{mid}) < letter)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// size must be a power of two.
inline uint32_t lower_bound_power_of_two(const unsigned char* slots, uint32_t size,
                                         uint16_t letter) {
  // below: how many slots are known to hold letters below the one sought.
  uint32_t below = 0;
  for (uint32_t step = size / 2; step > 0; step /= 2)
    below += read16(slots + 2 * uint64_t{below + step}) < letter ? step : 0;
  below += read16(slots + 2 * uint64_t{below + 1}) < letter ? 1 : 0;
  return below + 1;
}

inline bool is_power_of_two(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }

inline uint32_t lower_bound(const unsigned char* slots, uint32_t size, uint16_t letter) {
  return is_power_of_two(size) ? lower_bound_power_of_two(slots, size, letter)
                               : lower_bound_halving(slots, size, letter);
}

} // namespace r7

#endif
