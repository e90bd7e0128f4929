// Kanji numerals to ASCII digits: the worked results, digits of other
// scripts, numbers ended by a rejected character, and numbers completed at
// the end of an almost full output window.
#include <gtest/gtest.h>

#include "transforms/japanese_fixtures.h"
#include "latin_number_transform.h"

using namespace japanese_fixtures;

namespace {

const CharacterTest* const kAll = nullptr;

std::string Digits(const std::string& in, const CharacterTest* test = kAll) {
  return Apply<ToLatinNumberTransform>(in, test);
}

} // namespace

TEST(LatinNumbers, WorkedResults) {
  const struct {
    const char* in;
    std::string out;
  } cases[] = {
      {"一万", "10000"},
      {"一万三千", "13000"},
      {"一億五", "1" + std::string(7, '0') + "5"},
      {"二〇二三", "2023"},
      {"三百五十", "350"},
      {"十", "10"},
      {"二千十九年", "2019年"},
      {"一億三千万", "130000000"},
      {"一兆五万", "1" + std::string(7, '0') + "5" + std::string(4, '0')},
      {"十二万三千四百五十六", "123456"},
      {"五十万円", "500000円"},
      {"千万", "10000000"},
      {"三万五", "30005"},
      {"一京", "1" + std::string(16, '0')},
      {"一二三", "123"},
      {"五〇", "50"},
      {"〇", "0"},
      {"百一", "101"},
      {"万", "10000"},
      {"二千二十三", "2023"},
      {"九千九百九十九京", "9999" + std::string(16, '0')},
      {"一京一", "1" + std::string(15, '0') + "1"},
      {"三億二万", "300020000"},
      {"第三章", "第3章"},
      {"三と四", "3と4"},
      // Digits of other scripts become ASCII digits; ASCII digits stay.
      {"５", "5"},
      {"\u0665\u0660", "50"},
      {"12万", "1210000"},
      {"text without numerals", "text without numerals"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Digits(c.in), c.out) << c.in;
}

TEST(LatinNumbers, RejectedCharacterEndsTheNumber) {
  const AllBut noYen(0x5186);
  EXPECT_EQ(Digits("五万円", &noYen), "50000円");
  const AllBut noMan(0x4E07);
  EXPECT_EQ(Digits("五万", &noMan), "5万");
  const AllBut noFive(0xFF15);
  EXPECT_EQ(Digits("三５", &noFive), "3５");
}

// A number split between source windows is read as one.
TEST(LatinNumbers, NumbersSplitAcrossWindows) {
  for (const char* in : {"十二万三千四百五十六", "一京", "二〇二三年", "一兆五万"}) {
    const Text text = Decode(in);
    EXPECT_EQ(RunText<ToLatinNumberTransform>(text, true, kAll),
              RunText<ToLatinNumberTransform>(text, false, kAll))
        << in;
  }
}

// The longest completions (sixteen owed zeros and the character that ends
// the number) land at every position near the end of the output window and
// are written whole.
TEST(LatinNumbers, CompletionAtTheEndOfTheWindow) {
  const std::string zeros16(16, '0');
  for (std::size_t pad = 990; pad <= 1030; ++pad) {
    const std::string lead(pad, 'x');
    EXPECT_TRUE(Digits(lead + "一京円x") == lead + "1" + zeros16 + "円x") << pad;
    EXPECT_TRUE(Digits(lead + "一京") == lead + "1" + zeros16) << pad;
    EXPECT_TRUE(Digits(lead + "一京〇") == lead + "1" + zeros16 + "0") << pad;
    EXPECT_TRUE(Digits(lead + "一京万x") ==
                lead + "1" + std::string(11, '0') + "1" + std::string(4, '0') + "x")
        << pad;
  }
  // Many numbers in a row, across many refills.
  std::string in, expected;
  for (int i = 0; i < 300; ++i) {
    in += "一京円";
    expected += "1" + zeros16 + "円";
  }
  EXPECT_TRUE(Digits(in) == expected);
}

// The library's digit values cover the BMP: the mathematical digits above
// it pass unchanged, like any other character there.
TEST(LatinNumbers, SixteenBitSources) {
  const std::vector<unsigned short> units = {0x4E09, 0x5343, 0xD842, 0xDFB7,
                                             0x0E57, 0x4E07, 0xD835, 0xDFD5};
  StringChar16Source source(units.data(), units.data() + units.size());
  ToLatinNumberTransform digits(source, nullptr);
  EXPECT_EQ(Encode(Drain(digits)), "3000\U00020BB7710000\U0001D7D5");
}
