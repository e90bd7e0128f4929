// Numeral conversion and joining: digit and unit syllables into Arabic
// digits, numbers split by spaces joined again, and the output capacity
// the conversion never writes past.
#include <gtest/gtest.h>

#include <string>

#include "engine/numeral_conversion.h"
#include "word_test_text.h"

namespace qd::hwr::engine {
namespace {

using testtext::K;

struct ConvertCase {
  const char* utf8;
  const char* converted; // UTF-8
  char result;
};

std::string Convert(const std::string& text, char* result, std::size_t capacity = 256) {
  std::string out(capacity + 8, '\x7F');
  *result = ConvertNumeralText(text.c_str(), out.data(), capacity);
  // Nothing past the capacity is touched.
  for (std::size_t i = capacity; i < out.size(); ++i) {
    EXPECT_EQ(out[i], '\x7F') << "byte " << i << " written";
  }
  return capacity == 0 ? std::string() : std::string(out.c_str());
}

TEST(NumeralConversion, ConvertsNumeralWords) {
  const ConvertCase cases[] = {
      {"삼천오백만", "35000000", '+'},
      {"5억3만", "500030000", '+'},
      {"1조5만", "1000000050000", '+'},
      {"1조5", "1000000000005", '+'},
      {"십오", "15", '+'},
      {"오십", "50", '+'},
      {"백십", "110", '+'},
      {"35천", "35000", '+'},
      {"만", "10000", '+'},
      {"3만", "30000", '+'},
      {"일억일", "100000001", '+'},
      {"구천구백구십구조구천구백구십구억", "9999999900000000", '+'},
      // Text after the numeral stays behind the digits.
      {"삼천원", "3000원", '$'},
      {"5천 원", "5000원", '$'},
      // ASCII other than digits is dropped; plain digits stay as they are.
      {"1,000", "1000", '+'},
      {"2500", "2500", '#'},
      // Large units that do not descend leave the units as written.
      {"만만", "만만", '+'},
      {"삼만이억", "3만2억", '+'},
      // No numeral at the start: the text unchanged.
      {"학교", "학교", 0},
      {"학교3천", "학교3천", 0},
      {"", "", 0},
      {"-학교", "-학교", 0},
  };
  for (const ConvertCase& c : cases) {
    char result = 'x';
    EXPECT_EQ(Convert(K(c.utf8), &result), K(c.converted)) << c.utf8;
    EXPECT_EQ(result, c.result) << c.utf8;
  }
}

TEST(NumeralConversion, NeverWritesPastTheCapacity) {
  char result = 'x';
  // 1조 becomes 13 digits from 4 bytes: a buffer of 8 holds the first 7.
  EXPECT_EQ(Convert(K("1조"), &result, 8), "1000000");
  EXPECT_EQ(result, '+');
  // A cut never splits a two-byte character: 3000원 in 6 bytes is 3000.
  EXPECT_EQ(Convert(K("삼천원"), &result, 6), "3000");
  EXPECT_EQ(result, '$');
  EXPECT_EQ(Convert(K("학교"), &result, 4), K("학"));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Convert(K("학교"), &result, 0), "");
  EXPECT_EQ(Convert(K("오"), &result, 1), "");
  // A lead byte at the very end is never read past: it stays as text.
  const std::string cut = K("삼천").substr(0, 3);
  EXPECT_EQ(Convert(cut, &result), "3\xC3");
  EXPECT_EQ(result, '$');
  EXPECT_EQ(ConvertNumeralText(nullptr, nullptr, 0), 0);
}

struct JoinCase {
  const char* utf8;
  const char* joined; // UTF-8
};

TEST(NumeralConversion, JoinsNumbersSplitBySpaces) {
  const JoinCase cases[] = {
      // The removed space moves behind the joined number.
      {"삼천 오백만 원", "삼천오백만  원"},
      {"삼천 오백 만", "삼천오백만  "},
      {"1억 2천만", "1억2천만 "},
      {"만 오천", "만오천 "},
      // The word after a number ends at punctuation, which moves with it.
      {"삼천 오백, 원", "삼천오백,  원"},
      // Several spaces all move behind the number.
      {"삼천   오백", "삼천오백   "},
      // No join: no unit at the end, a unit of measure alone, a common
      // word after the number, a word that is no numeral, a tab.
      {"삼 오백", "삼 오백"},
      {"삼천 원", "삼천 원"},
      {"이만 이천", "이만 이천"},
      {"만 사", "만 사"},
      {"삼천 학교", "삼천 학교"},
      {"삼천\t오백", "삼천\t오백"},
      {"삼천", "삼천"},
      {"", ""},
  };
  for (const JoinCase& c : cases) {
    std::string text = K(c.utf8);
    const std::size_t length = text.size();
    JoinNumeralWords(text.data());
    EXPECT_EQ(std::string(text.c_str()), K(c.joined)) << c.utf8;
    EXPECT_EQ(text.size(), length) << c.utf8;
  }
  JoinNumeralWords(nullptr);
}

TEST(NumeralConversion, JoinKeepsItsLengthLimits) {
  // A token of 30 bytes ending in a unit joins; one of 32 does not.
  const std::string thirty = K("구천구백구십구조구천구백구십구억");
  ASSERT_EQ(thirty.size(), 32u);
  std::string text = thirty + " " + K("오천");
  JoinNumeralWords(text.data());
  EXPECT_EQ(text, thirty + " " + K("오천"));
  const std::string token = K("구천구백구십구조구천구백구십억");
  ASSERT_EQ(token.size(), 30u);
  text = token + " " + K("오천");
  JoinNumeralWords(text.data());
  EXPECT_EQ(text, token + K("오천") + " ");
  // Token and following word together at most 50 bytes.
  const std::string follow = K("구천구백구십구만구천구백구십구");
  ASSERT_EQ(token.size() + follow.size(), 60u);
  text = token + " " + follow;
  JoinNumeralWords(text.data());
  EXPECT_EQ(text, token + " " + follow);
}

} // namespace
} // namespace qd::hwr::engine
