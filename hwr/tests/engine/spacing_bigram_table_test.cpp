// The spacing pair statistics: the image the test writer makes reads back
// pair by pair, a faulty image is not used at all, the file is read once
// per process, and the trainer counts the four ways a pair stands.
#include "engine/spacing_bigram_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "spacing_bigram_trainer.h"
#include "spacing_bigram_writer.h"
#include "temp_dir.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

// The EUC-KR code of one syllable.
std::uint16_t Code(const char* utf8) {
  const std::string euc = K(utf8);
  return static_cast<std::uint16_t>(static_cast<unsigned char>(euc[0]) << 8 |
                                    static_cast<unsigned char>(euc[1]));
}

void SetU32(std::string& image, std::size_t index, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    image[4 * index + static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

TEST(SpacingBigramTable, EveryWrittenPairIsFoundAndNoOther) {
  qdtest::SpacingBigramCounts counts;
  // The first and the last syllable of the index, and one in between with
  // several followers.
  counts[{Code("가"), Code("나")}] = {1, 2, 3, 4};
  counts[{Code("학"), Code("교")}] = {5, 0, 6, 7};
  counts[{Code("학"), Code("가")}] = {0, 9, 0, 1};
  counts[{Code("학"), Code("생")}] = {2, 2, 2, 2};
  counts[{Code("힝"), Code("힝")}] = {8, 8, 8, 8};
  SpacingBigramTable table;
  ASSERT_TRUE(ParseSpacingBigramTable(qdtest::SpacingBigramImage(counts), &table));
  EXPECT_EQ(table.records.size(), 5u);
  for (const auto& [pair, c] : counts) {
    const BigramRecord* r = FindBigram(table, pair.first, pair.second);
    ASSERT_NE(r, nullptr) << std::hex << pair.first << " " << pair.second;
    EXPECT_EQ(r->before, c[0]);
    EXPECT_EQ(r->between, c[1]);
    EXPECT_EQ(r->after, c[2]);
    EXPECT_EQ(r->joined, c[3]);
  }
  const std::pair<std::uint16_t, std::uint16_t> absent[] = {
      {Code("나"), Code("가")}, {Code("학"), Code("나")}, {Code("가"), Code("가")},
      {0x4142, Code("가")},     {0xA1A1, Code("가")},     {0xB0FF, Code("나")}};
  for (const auto& [first, second] : absent) {
    EXPECT_EQ(FindBigram(table, first, second), nullptr) << std::hex << first << " " << second;
  }
}

TEST(SpacingBigramTable, AFaultyImageIsNotUsed) {
  qdtest::SpacingBigramCounts counts;
  counts[{Code("가"), Code("나")}] = {1, 2, 3, 4};
  counts[{Code("나"), Code("다")}] = {1, 2, 3, 4};
  const std::string good = qdtest::SpacingBigramImage(counts);
  struct Case {
    const char* what;
    std::string image;
  };
  std::string decreasing = good;
  SetU32(decreasing, 0, 2); // 가 ends after 나's end of 2... then 나's rows end at 2
  SetU32(decreasing, 1, 1);
  std::string pastCount = good;
  SetU32(pastCount, 100, 3); // a middle end beyond the final count of 2
  std::string tooMany(4 * kBigramSyllables, '\0');
  for (int k = 0; k < kBigramSyllables; ++k) {
    SetU32(tooMany, static_cast<std::size_t>(k), kMaxBigramRecords + 1);
  }
  tooMany += std::string(6 * (kMaxBigramRecords + 1), '\0');
  const Case cases[] = {
      {"index cut short", good.substr(0, 4 * kBigramSyllables - 1)},
      {"records cut short", good.substr(0, good.size() - 1)},
      {"an end that decreases", decreasing},
      {"an end past the count", pastCount},
      {"more records than the table holds", tooMany},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpacingBigramTable table;
    EXPECT_FALSE(ParseSpacingBigramTable(c.image, &table));
    EXPECT_TRUE(table.records.empty());
    EXPECT_EQ(FindBigram(table, Code("가"), Code("나")), nullptr);
  }
  SpacingBigramTable table;
  EXPECT_TRUE(ParseSpacingBigramTable(good + "trailing", &table));
}

TEST(SpacingBigramTable, TheFileIsReadOncePerProcess) {
  qdtest::TempDir dir;
  qdtest::SpacingBigramCounts counts;
  counts[{Code("가"), Code("나")}] = {1, 2, 3, 4};
  const std::string path = dir.write("bigram.dic", qdtest::SpacingBigramImage(counts));
  EXPECT_EQ(LoadSpacingBigramTable(path.c_str()), 1);
  counts[{Code("나"), Code("다")}] = {1, 2, 3, 4};
  dir.write("bigram.dic", qdtest::SpacingBigramImage(counts));
  EXPECT_EQ(LoadSpacingBigramTable(path.c_str()), 1);
  EXPECT_EQ(SpacingBigrams().records.size(), 1u);
}

TEST(SpacingBigramTable, AMissingFileIsNotTriedAgain) {
  qdtest::TempDir dir;
  const std::string path = dir.file("bigram.dic");
  EXPECT_EQ(LoadSpacingBigramTable(path.c_str()), 0);
  qdtest::SpacingBigramCounts counts;
  counts[{Code("가"), Code("나")}] = {1, 2, 3, 4};
  dir.write("bigram.dic", qdtest::SpacingBigramImage(counts));
  EXPECT_EQ(LoadSpacingBigramTable(path.c_str()), 0);
  EXPECT_TRUE(SpacingBigrams().records.empty());
}

TEST(SpacingBigramTrainer, CountsHowEachPairStands) {
  // 학교 opens two words and ends one; 교에 is joined once; 교 학 stands
  // across a space once, and 에 학 once (the run of blanks is one space);
  // "학교." ends with a mark, which is no space.
  const auto counts = qdtest::TrainSpacingBigrams(K("학교 학교에  \n학교."));
  auto at = [&](const char* a, const char* b) {
    const auto found = counts.find({Code(a), Code(b)});
    return found == counts.end() ? qdtest::SpacingPairCounts{} : found->second;
  };
  EXPECT_EQ(at("학", "교"), (qdtest::SpacingPairCounts{2, 0, 1, 3}));
  EXPECT_EQ(at("교", "에"), (qdtest::SpacingPairCounts{0, 0, 1, 1}));
  EXPECT_EQ(at("교", "학"), (qdtest::SpacingPairCounts{0, 1, 0, 0}));
  EXPECT_EQ(at("에", "학"), (qdtest::SpacingPairCounts{0, 1, 0, 0}));
  EXPECT_EQ(counts.size(), 4u);
}

TEST(SpacingBigramTrainer, LargeCountsAreScaledTogether) {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    text += K("가나") + (i % 4 == 0 ? " " : "x");
  }
  text += K("가 나");
  const auto counts = qdtest::TrainSpacingBigrams(text);
  // 1000 joined, 250 after, 250 before (after each space), 1 between:
  // scaled by 255/1000, the single one kept.
  EXPECT_EQ(counts.at({Code("가"), Code("나")}), (qdtest::SpacingPairCounts{64, 1, 64, 255}));
}

} // namespace
} // namespace qd::hwr::engine
