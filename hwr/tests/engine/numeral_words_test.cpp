// Numeral words: digits, digit syllables and units in their order, unit
// words after them, and the two-syllable words that only look like numbers.
#include <gtest/gtest.h>

#include <string>

#include "engine/numeral_syllables.h"
#include "engine/numeral_words.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

struct KindCase {
  const char* utf8;
  bool unitMayContinue;
  int kind;
};

TEST(NumeralWords, KindOfWord) {
  const KindCase cases[] = {
      // Whole numerals, in digit syllables, Arabic digits or both.
      {"삼천오백", true, 1},
      {"1,500", true, 1},
      {"3억2천만", true, 1},
      {"삼천", true, 1},
      {"구십구", true, 1},
      {"1조2억", true, 1},
      // Units out of order, and digits where a digit may not stand.
      {"백천", true, 0},
      {"만만", true, 0},
      {"십백", true, 0},
      {"억조", true, 0},
      {"이삼", true, 0},
      {"2삼", true, 0},
      {"삼2", true, 0},
      // A unit word after the numeral.
      {"5천원", true, 2},
      {"오백원", false, 2},
      {"3년", false, 2},
      {"이원", true, 0},
      {"구원", true, 0},
      {"오원", true, 2},
      {"10달러짜리", true, 2},
      {"10달러짜리", false, 0},
      {"10달러", false, 2},
      {"100미터", false, 2},
      // Two syllables that are common words.
      {"천사", true, 0},
      {"조사", true, 0},
      {"백사", true, 0},
      {"이만", true, 0},
      {"오만", true, 0},
      {"이천", true, 0},
      {"일조", true, 0},
      {"삼만", true, 1},
      // Other text after the numeral.
      {"12개", true, 0},
      {"123개", true, 0},
      {"1234개", true, 3},
      {"삼천개", true, 3},
      {"천개", true, 0},
      {"3천개", true, 3},
      // No numeral at all.
      {"", true, 0},
      {"학교", true, 0},
      {"abc", true, 0},
      {",5", true, 0},
  };
  for (const KindCase& c : cases) {
    const std::string text = K(c.utf8);
    EXPECT_EQ(NumeralWordKind(text.c_str(), c.unitMayContinue), c.kind)
        << c.utf8 << " flag " << c.unitMayContinue;
  }
  EXPECT_EQ(NumeralWordKind(nullptr, true), 0);
}

TEST(NumeralWords, CutTextIsNotReadPastItsEnd) {
  // A lone lead byte at the end is no syllable: the scan stops before it.
  const std::string three = K("삼") + "\xC3";
  EXPECT_EQ(NumeralWordKind(three.c_str(), true), 0);
  const std::string thousands = K("삼천") + "\xBF";
  EXPECT_EQ(NumeralWordKind(thousands.c_str(), true), 3);
  EXPECT_FALSE(IsUnitWord("\xBF", true));
  EXPECT_FALSE(IsNumeralLookalike("\xC0", '2'));
  EXPECT_EQ(DigitOfSyllable("\xC0"), 0);
  EXPECT_FALSE(IsUnitSyllable("\xC3"));
}

TEST(NumeralWords, UnitWordsWholeOrBeginning) {
  for (const char* unit : {"원", "년", "달러", "미터"}) {
    const std::string text = K(unit);
    EXPECT_TRUE(IsUnitWord(text.c_str(), false)) << unit;
    EXPECT_TRUE(IsUnitWord(text.c_str(), true)) << unit;
    const std::string longer = text + K("짜리");
    EXPECT_FALSE(IsUnitWord(longer.c_str(), false)) << unit;
    EXPECT_TRUE(IsUnitWord(longer.c_str(), true)) << unit;
  }
  for (const char* other : {"달", "미", "개", ""}) {
    const std::string text = K(other);
    EXPECT_FALSE(IsUnitWord(text.c_str(), true)) << other;
  }
  EXPECT_FALSE(IsUnitWord(nullptr, true));
}

TEST(NumeralWords, DigitAndUnitSyllables) {
  const char* digits[] = {"일", "이", "삼", "사", "오", "육", "칠", "팔", "구"};
  for (int i = 0; i < 9; ++i) {
    const std::string text = K(digits[i]) + K("학");
    EXPECT_EQ(DigitOfSyllable(text.c_str()), '1' + i) << digits[i];
    EXPECT_FALSE(IsUnitSyllable(text.c_str())) << digits[i];
  }
  for (const char* unit : {"십", "백", "천", "만", "억", "조"}) {
    const std::string text = K(unit);
    EXPECT_TRUE(IsUnitSyllable(text.c_str())) << unit;
    EXPECT_EQ(DigitOfSyllable(text.c_str()), 0) << unit;
  }
  for (const char* other : {"영", "공", "1", ""}) {
    const std::string text = K(other);
    EXPECT_EQ(DigitOfSyllable(text.c_str()), 0) << other;
    EXPECT_FALSE(IsUnitSyllable(text.c_str())) << other;
  }
}

} // namespace
} // namespace qd::hwr::engine
