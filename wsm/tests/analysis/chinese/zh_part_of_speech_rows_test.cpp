// The token's parts of speech from the first row that names a bit of the
// word, against the scan of every row: every pair of bits, each with every
// single second-word bit, and random words.
#include "analysis/chinese/zh_part_of_speech_rows.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using qd::wsm::internal::ZhMapPartOfSpeech;
using qd::wsm::internal::ZhMapPartOfSpeechByScan;

void ExpectSame(uint32_t partOfSpeech, uint32_t second) {
  const auto fast = ZhMapPartOfSpeech(partOfSpeech, second);
  const auto scan = ZhMapPartOfSpeechByScan(partOfSpeech, second);
  ASSERT_EQ(fast.primary, scan.primary) << std::hex << partOfSpeech << " " << second;
  ASSERT_EQ(fast.secondary, scan.secondary) << std::hex << partOfSpeech << " " << second;
}

TEST(ZhPartOfSpeechRows, FirstNamedRowAnswersLikeTheScan) {
  std::vector<uint32_t> seconds = {0, 0xFFFFFFFF};
  for (unsigned b = 0; b < 32; ++b) seconds.push_back(1u << b);
  for (unsigned a = 0; a < 33; ++a)
    for (unsigned b = a; b < 33; ++b) {
      const uint32_t word = (a < 32 ? 1u << a : 0) | (b < 32 ? 1u << b : 0);
      for (uint32_t second : seconds) ExpectSame(word, second);
    }
  std::mt19937 rng(72);
  for (int i = 0; i < 200000; ++i) {
    // Sparse words, like the lexicon's, and dense ones.
    const uint32_t word = i % 2 ? rng() & rng() & rng() : rng();
    ExpectSame(word, i % 3 ? rng() & rng() : rng());
  }
  // The rows are not all alike: a person name (0x800) with second word 4,
  // and a word no row names.
  EXPECT_EQ(ZhMapPartOfSpeech(0x800, 4).primary, 2u);
  EXPECT_EQ(ZhMapPartOfSpeech(0x800, 4).secondary, 32u);
  EXPECT_EQ(ZhMapPartOfSpeech(0x80000000, 0).primary, 0x20000u);
}

} // namespace
