// Where the records of a feature file of n entries begin: after the 12-byte
// entries and the padding that aligns them (to 8 bytes for the weights'
// doubles, to 16 for the tag records).
#ifndef QD_UTILS_FEATURE_LAYOUTS_H
#define QD_UTILS_FEATURE_LAYOUTS_H

#include <cstddef>

namespace qd::utils::internal {

inline std::size_t WeightValuesOffset(unsigned n) {
  return 12 * std::size_t(n) + (n % 2 == 1 ? 4 : 0);
}

inline std::size_t TagRecordsOffset(unsigned n) {
  std::size_t entries = 12 * std::size_t(n);
  return entries + entries % 16;
}

} // namespace qd::utils::internal

#endif
