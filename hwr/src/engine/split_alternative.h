// One way of splitting a compound noun into pieces, as the search of
// noun_split_search.h builds it, and the array of alternatives it fills.
#ifndef QD_HWR_ENGINE_SPLIT_ALTERNATIVE_H
#define QD_HWR_ENGINE_SPLIT_ALTERNATIVE_H

#include <cstddef>
#include <cstdint>

namespace qd::hwr::engine {

struct SplitAlternative {
  std::uint8_t count;      // pieces; 0 while the alternative is not completed
  std::uint8_t known;      // bit i: piece i is a dictionary noun (pieces 0 to 7)
  std::uint8_t length[18]; // piece lengths in syllables
  std::int32_t score;      // lower is better
};

// The search works in an array of this many alternatives and uses at most
// one fewer.
constexpr std::size_t kSplitAlternativeSlots = 50;
constexpr std::size_t kUsableSplitAlternatives = 49;

// The search never makes more pieces than this.
constexpr std::size_t kMostSplitPieces = 17;

} // namespace qd::hwr::engine

#endif
