// Reads a number written with Chinese multipliers (三万五千, 一亿二千万,
// 十五) as ASCII decimal digits.
#ifndef QD_WSM_MULTIPLIER_NUMBER_H
#define QD_WSM_MULTIPLIER_NUMBER_H

#include <string>

namespace qd::wsm::internal {

// The digits of the number the units spell (empty when they give none).
// Digits build up a group; a small multiplier (below 10000) folds the group
// into the running total; a large one (10^4 and up) writes the total so far
// times itself into the output field; the rest is written at the end.
// Characters that are neither digits nor multipliers are passed over.
std::string ReadMultiplierNumber(const unsigned short* units, std::size_t length);

} // namespace qd::wsm::internal

#endif
