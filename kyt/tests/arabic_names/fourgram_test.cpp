// The four-gram vocaliser and the pair-probability dictionary.
#include <string>

#include <gtest/gtest.h>

#include "arabic_model_writers.h"
#include "arabic_names/cf_disambiguator.h"
#include "arabic_names/fourgram.h"
#include "arabic_names_text.h"
#include "qd_kyt_exceptions.h"
#include "temp_dir.h"

namespace {

using arabicnamestest::S;
using arabicnamestest::U;
using qd::kyt::internal::CFDisambiguator;
using qd::kyt::internal::Fourgram;

constexpr char16_t kBa = 0x0628, kSeen = 0x0633, kFatha = 0x064E, kDamma = 0x064F, kKasra = 0x0650,
                   kSukun = 0x0652;

// Scores for one window: `score` for index k at window position i.
qdtest::FourgramScores Score(size_t i, size_t k, double score) {
  qdtest::FourgramScores s{};
  s[15 * i + k] = score;
  return s;
}

class FourgramTest : public testing::Test {
 protected:
  void Load(const std::map<std::u16string, qdtest::FourgramScores>& windows) {
    model_.load(dir_.write("fourgram-LE.bin", qdtest::FourgramTable(windows)).c_str());
  }
  std::u16string Vocalize(const std::u16string& word) { return S(model_.vocalize(U(word))); }
  qdtest::TempDir dir_;
  Fourgram model_;
};

TEST_F(FourgramTest, OneLetterIsScoredByItsFourWindows) {
  // Each window votes at the letter's position in it: 3, 2, 1 and 0.
  std::map<std::u16string, qdtest::FourgramScores> windows = {
      {std::u16string(u"123") + kBa, Score(3, 5, 1.0)},        // damma
      {std::u16string(u"23") + kBa + u"4", Score(2, 6, 0.75)}, // kasra
      {std::u16string(u"3") + kBa + u"45", Score(1, 6, 0.75)},
      {std::u16string(1, kBa) + u"456", Score(0, 5, 0.25)},
  };
  Load(windows);
  // damma 1.25, kasra 1.5: kasra wins.
  EXPECT_EQ(Vocalize({kBa}), (std::u16string{kBa, kKasra}));
  // With the window at position 0 giving kasra a negative vote, damma wins.
  windows[std::u16string(1, kBa) + u"456"] = Score(0, 6, -1.0);
  Load(windows);
  EXPECT_EQ(Vocalize({kBa}), (std::u16string{kBa, kDamma}));
}

TEST_F(FourgramTest, GivenMarksStayAndHopelessLettersGetNone) {
  std::map<std::u16string, qdtest::FourgramScores> windows;
  // Every window that holds ba votes for fatha at ba's position; seen only
  // gets non-positive scores.
  const std::u16string padded = std::u16string(u"123") + kBa + kSeen + u"456";
  for (size_t p = 0; p + 4 <= padded.size(); ++p) {
    qdtest::FourgramScores s{};
    for (size_t i = 0; i < 4; ++i) {
      if (padded[p + i] == kBa) s[15 * i + 4] = 2.0;
      if (padded[p + i] == kSeen) s[15 * i + 5] = -3.0;
    }
    windows[padded.substr(p, 4)] = s;
  }
  Load(windows);
  EXPECT_EQ(Vocalize({kBa, kSeen}), (std::u16string{kBa, kFatha, kSeen}));
  // Marks the word gives win over the table.
  EXPECT_EQ(Vocalize({kBa, kSukun, kSeen, kKasra}), (std::u16string{kBa, kSukun, kSeen, kKasra}));
  // A run of marks outside the table counts as none: the table decides.
  EXPECT_EQ(Vocalize({kBa, kDamma, kDamma, kSeen}), (std::u16string{kBa, kFatha, kSeen}));
  EXPECT_EQ(Vocalize(u""), u"");
}

TEST_F(FourgramTest, WithoutATableTheWordKeepsItsOwnMarks) {
  EXPECT_EQ(Vocalize({kBa, kFatha, kSeen}), (std::u16string{kBa, kFatha, kSeen}));
  const std::string missing = dir_.path() + "/none.bin";
  try {
    model_.load(missing.c_str());
    FAIL() << "no exception";
  } catch (const qd::kyt::TranslatorStartupException& e) {
    EXPECT_EQ(std::string(e.what()), "Error creating Rook7 from '" + missing + "'");
  }
  EXPECT_EQ(Vocalize({kBa, kSeen, kDamma}), (std::u16string{kBa, kSeen, kDamma}));
}

TEST(CFDisambiguator, PairsInOrder) {
  qdtest::TempDir dir;
  dir.write("pairs_LE.bin", qdtest::DoubleTable({{qdtest::PairKey(u"ali", u"hasan"), 0.25}}));
  CFDisambiguator pairs((dir.path() + "/pairs").c_str());
  double p = 9.0;
  EXPECT_TRUE(pairs.getProbability(U(u"ali"), U(u"hasan"), p));
  EXPECT_EQ(p, 0.25);
  p = 9.0;
  EXPECT_FALSE(pairs.getProbability(U(u"hasan"), U(u"ali"), p));
  EXPECT_EQ(p, 9.0);

  const std::string missing = dir.path() + "/none";
  try {
    CFDisambiguator absent(missing.c_str());
    FAIL() << "no exception";
  } catch (const qd::kyt::QD_KYT_FileNotFoundException& e) {
    EXPECT_EQ(std::string(e.what()), missing + "_LE.bin");
  }
}

} // namespace
