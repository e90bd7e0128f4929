// The row of a word's cost class in the cost table: the lowest of the four
// class bits that is set, else the last row. Every word a theory takes asks;
// counting trailing zeros answers without the branches of a scan over the
// bits, which the tests compare it with.
#ifndef QD_WSM_ZH_COST_ROW_H
#define QD_WSM_ZH_COST_ROW_H

#include <cstdint>

namespace qd::wsm::internal {

inline unsigned ZhCostRowByScan(uint32_t costClass) {
  for (unsigned row = 0; row < 4; ++row) {
    if (costClass & (1u << row)) return row;
  }
  return 4;
}

inline unsigned ZhCostRow(uint32_t costClass) {
  // Bit 4 stands in for "none of the four".
  return static_cast<unsigned>(__builtin_ctz((costClass & 0xF) | 0x10));
}

} // namespace qd::wsm::internal

#endif
