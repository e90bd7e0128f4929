// Writes the Korean engine's spacing pair statistics (bigram.dic): an index
// of 2,350 little-endian 32-bit record ends, one per KS X 1001 Hangul
// syllable in code order, then 6-byte records (the second syllable's two
// EUC-KR bytes, then the counts before, between, after and joined), sorted
// within each first syllable by the second.
//
//   qdtest::SpacingBigramCounts counts;
//   counts[{0xB0A1, 0xB3AA}] = {0, 3, 1, 7};   // 가 followed by 나
//   std::string image = qdtest::SpacingBigramImage(counts);
#ifndef QD_TEST_SUPPORT_SPACING_BIGRAM_WRITER_H
#define QD_TEST_SUPPORT_SPACING_BIGRAM_WRITER_H

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace qdtest {

// The four counts of a pair: before, between, after, joined.
using SpacingPairCounts = std::array<std::uint8_t, 4>;
// Keyed by (first, second), each lead * 256 + trail of an EUC-KR syllable;
// pairs whose first is no KS X 1001 Hangul syllable are left out.
using SpacingBigramCounts = std::map<std::pair<std::uint16_t, std::uint16_t>, SpacingPairCounts>;

std::string SpacingBigramImage(const SpacingBigramCounts& counts);

} // namespace qdtest

#endif
