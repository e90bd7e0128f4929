// The lookup2 hash: the published 32-bit hash of a byte string, its length
// and an initial value, mixing twelve bytes at a time into three registers
// that start at the golden ratio (the first two) and the initial value.
#ifndef QD_UTILS_LOOKUP2_H
#define QD_UTILS_LOOKUP2_H

#include <cstdint>

namespace qd::utils::internal {

std::uint32_t Lookup2(const unsigned char* key, std::uint32_t length, std::uint32_t initial);

} // namespace qd::utils::internal

#endif
