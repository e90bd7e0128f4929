// Kana to romaji by the Hepburn and Kunrei tables: the syllables that the
// held letter, the small tsu and the small kana shape, their state across
// source windows, and the characters that pass through.
#include <gtest/gtest.h>

#include "transforms/japanese_fixtures.h"
#include "kana_to_romaji_transform.h"
#include "transforms/romaji_tables.h"

using namespace japanese_fixtures;

namespace {

struct Case {
  const char* kana;
  const char* hepburn;
  const char* kunrei;
};

const Case kCases[] = {
    {"キャ", "kya", "kya"},
    {"シャ", "sha", "sya"},
    {"ジョ", "jo", "zyo"},
    {"チュ", "chu", "tyu"},
    {"ファ", "fa", "ha"},
    {"ヴォ", "vo", "vo"},
    {"ティ", "tei", "tei"},
    {"ウィ", "i", "i"},
    {"ッカ", "kka", "kka"},
    {"ッチ", "cchi", "tti"},
    {"カー", "kaa", "kaa"},
    {"ンー", "nn", "nn"},
    {"ンア", "na", "na"},
    {"アャ", "ya", "ya"},
    {"ツツム", "tsutsumu", "tutumu"},
    {"フネ", "fune", "hune"},
    {"ヰ", "wi", "wi"},
    {"ヴ", "vu", "vu"},
    {"ヷ", "va", "va"},
    {"ヂヅ", "didu", "didu"},
    {"かな", "kana", "kana"},
    {"カナ", "kana", "kana"},
    {"しんぶん", "shinbun", "sinbun"},
    {"がっこう", "gakkou", "gakkou"},
    {"とうきょう", "toukyou", "toukyou"},
    {"ちゃっちゅ", "chacchu", "tyattyu"},
    {"ジャッジ", "jajji", "zyazzi"},
    // A final small tsu writes nothing; before a non-kana it stays.
    {"カッ", "ka", "ka"},
    {"ッ!", "ッ!", "ッ!"},
    {"ッッカ", "ッkka", "ッkka"},
    {"ー", "ー", "ー"},
    {"カ漢", "ka漢", "ka漢"},
    {"abc カ", "abc ka", "abc ka"},
    // Kana without romaji pass, after the held letter: small ka, small wa.
    {"カヵヮ", "kaヵヮ", "kaヵヮ"},
    // The marks after the hiragana letters are not read as katakana: the
    // semi-voiced mark is no long mark, the voiced mark no ヹ, ゝ no ヽ.
    {"カ\u309C", "ka\u309C", "ka\u309C"},
    {"か\u3099", "ka\u3099", "ka\u3099"},
    {"かゝ", "kaゝ", "kaゝ"},
    {"", "", ""},
};

} // namespace

TEST(KanaToRomaji, HepburnAndKunrei) {
  for (const Case& c : kCases) {
    EXPECT_EQ(Apply<KanaToHebonRomajiTransform>(c.kana, static_cast<const CharacterTest*>(nullptr)),
              c.hepburn)
        << c.kana;
    EXPECT_EQ(
        Apply<KanaToKunreiRomajiTransform>(c.kana, static_cast<const CharacterTest*>(nullptr)),
        c.kunrei)
        << c.kana;
    EXPECT_EQ(
        Apply<KanaToRomajiTransform>(c.kana, static_cast<const CharacterTest*>(nullptr), true),
        c.hepburn)
        << c.kana;
  }
}

// Every syllable romanises the same when each kana arrives in a window of
// its own, and when a long text fills several output windows.
TEST(KanaToRomaji, SyllablesSplitAcrossWindows) {
  std::string all, hepburn;
  for (const Case& c : kCases) {
    const Text kana = Decode(c.kana);
    EXPECT_EQ(Encode(RunText<KanaToHebonRomajiTransform>(
                  kana, true, static_cast<const CharacterTest*>(nullptr))),
              c.hepburn)
        << c.kana;
    EXPECT_EQ(Encode(RunText<KanaToKunreiRomajiTransform>(
                  kana, true, static_cast<const CharacterTest*>(nullptr))),
              c.kunrei)
        << c.kana;
  }
  // Long enough for several refills, with the output window ending inside
  // syllables: シャ writes s h, holds a.
  for (int pad = 0; pad < 4; ++pad) {
    std::string in(pad, 'x'), expected(pad, 'x');
    for (int i = 0; i < 600; ++i) {
      in += "シャッチー";
      expected += "shacchii";
    }
    EXPECT_TRUE(Apply<KanaToHebonRomajiTransform>(in, static_cast<const CharacterTest*>(nullptr)) ==
                expected)
        << pad;
  }
}

// A rejected character is written as it is, after the held letter and a
// pending small tsu.
TEST(KanaToRomaji, RejectedCharacters) {
  const AllBut noBang('!');
  EXPECT_EQ(Apply<KanaToHebonRomajiTransform>("カッ!", &noBang), "kaッ!");
  const AllBut noKa(0x30AB);
  EXPECT_EQ(Apply<KanaToHebonRomajiTransform>("シカ", &noKa), "shiカ");
  EXPECT_EQ(Apply<KanaToHebonRomajiTransform>("シャカャ", &noKa), "shaカya");
  EXPECT_EQ(Apply<KanaToKunreiRomajiTransform>("ッカ", &noKa), "ッカ");
}

TEST(KanaToRomaji, SixteenBitSources) {
  const std::vector<unsigned short> units = {0x30C1, 0x30E3, 0xD842, 0xDFB7, 0x30F3};
  StringChar16Source source(units.data(), units.data() + units.size());
  KanaToHebonRomajiTransform romaji(source, nullptr);
  EXPECT_EQ(Encode(Drain(romaji)), "cha\U00020BB7n");
  StringChar16Source empty(nullptr, nullptr);
  KanaToKunreiRomajiTransform none(empty, nullptr);
  const unsigned int* b = nullptr;
  const unsigned int* e = nullptr;
  EXPECT_FALSE(none.GetBuffer(b, e));
}

// Both tables hold 83 romaji, in the same places, and differ in five.
TEST(KanaToRomaji, Tables) {
  using qd::unicode::internal::gHebonRomajiTable;
  using qd::unicode::internal::gKunreiRomajiTable;
  int entries = 0;
  std::string differ;
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(gHebonRomajiTable[i] == nullptr, gKunreiRomajiTable[i] == nullptr) << i;
    if (gHebonRomajiTable[i] == nullptr) continue;
    ASSERT_LT(i, 96);
    ++entries;
    if (std::string(gHebonRomajiTable[i]) != gKunreiRomajiTable[i])
      differ += std::string(gHebonRomajiTable[i]) + "/" + gKunreiRomajiTable[i] + " ";
  }
  EXPECT_EQ(entries, 83);
  EXPECT_EQ(differ, "shi/si ji/zi chi/ti tsu/tu fu/hu ");
}
