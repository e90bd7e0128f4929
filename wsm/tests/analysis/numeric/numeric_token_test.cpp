/*
 * Checks how QD_NumericToken splits a text into five parts and writes them back, either as they
 * stand or normalised. A table of examples drives two parameterised tests: one compares each part
 * and the whole with the expected text, the other repeats the calls with every buffer that is too
 * small. Part does the reading for most tests; it asks for the length first and then requires the
 * copy to agree with it. Separate tests cover the constructors, the choice of separators, invalid
 * arguments and copying.
 */
#include "qd_numeric_token.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Text = std::u16string;

qd_ustring Units(const Text& text) { return qd_ustring(text.begin(), text.end()); }

Text ToText(const unsigned short* units, unsigned length) { return Text(units, units + length); }

// Keeps ASCII as it is and writes any other unit as its code, so 万 becomes <U+4E07> in a failure
// message. ASCII results can therefore be compared with plain string literals.
std::string Show(const Text& text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, "<U+%04X>", static_cast<unsigned>(c));
      out += hex;
    }
  }
  return out;
}

// The local units are destroyed on return, so the tests that use the result rely on the token
// keeping its own copy of the text.
QD_NumericToken Token(const Text& text) {
  const qd_ustring units = Units(text);
  return QD_NumericToken(units.data(), static_cast<unsigned>(units.size()), u',', u'.');
}

// Takes plain integers so that tests can loop over parts and forms. Parts 0 to 4 are the single
// parts, and 5 asks for all of them together.
Text Part(const QD_NumericToken& token, int part, int how) {
  const unsigned length = token.getPartLength(static_cast<QD_NumericToken::e_PartType>(part),
                                              static_cast<QD_NumericToken::e_NormalizeType>(how));
  // The extra unit keeps the buffer from being empty when the part is, and leaves room for a copy
  // longer than the announced length to show up in the checks below.
  std::vector<unsigned short> buffer(length + 1);
  QD_Char16Buf out(buffer.data(), static_cast<unsigned>(buffer.size()));
  const unsigned written = token.getPart(static_cast<QD_NumericToken::e_PartType>(part), &out,
                                         static_cast<QD_NumericToken::e_NormalizeType>(how));
  EXPECT_EQ(written, length);
  EXPECT_EQ(out.length, length);
  return ToText(buffer.data(), written);
}

// One input with its expected split: the text before the number, the number, the fraction mark,
// the second number, and the text after. The name becomes part of the test name, so it must be
// unique and hold only letters, digits or underscores.
struct Example {
  const char* name;
  Text text;
  std::array<Text, 5> parts; // as written
  Text normalized;           // all parts
};

// gtest shows a parameter by its name, not by its bytes.
void PrintTo(const Example& c, std::ostream* os) { *os << c.name; }

// Normalising computes the value of a Chinese number: 三万五千 is 3 × 10000 + 5 × 1000 = 35000, and
// 一万一二三四五六 is 10000 + 123456 = 133456. Group separators are dropped, while the decimal point and
// trailing zeros stay, as in 1234.50.
const Example kExamples[] = {
    {"DollarAmount", u"$1,234.50", {u"$", u"1,234.50", u"", u"", u""}, u"$1234.50"},
    {"AsciiFraction", u"3/4", {u"", u"3", u"/", u"4", u""}, u"3/4"},
    {"FractionSlash", u"3\u20444", {u"", u"3", u"\u2044", u"4", u""}, u"3/4"},
    // Denominator first: parts 1 and 3 change places; part 2 gives one '/'.
    {"DenominatorFirst", u"三分之一", {u"", u"一", u"分之", u"三", u""}, u"1/3"},
    {"PercentWord", u"百分之五", {u"", u"五", u"分之", u"百", u""}, u"5/100"},
    {"Fifteen", u"十五", {u"", u"十五", u"", u"", u""}, u"15"},
    {"OneHundredTen", u"一百十", {u"", u"一百十", u"", u"", u""}, u"110"},
    {"TenThousandAndFive", u"一万零五", {u"", u"一万零五", u"", u"", u""}, u"10005"},
    {"BareWan", u"万", {u"", u"万", u"", u"", u""}, u"10000"},
    {"ThirtyFiveThousand", u"三万五千", {u"", u"三万五千", u"", u"", u""}, u"35000"},
    {"OneHundredTwentyMillion", u"一亿二千万", {u"", u"一亿二千万", u"", u"", u""}, u"120000000"},
    {"ZeroInsideYi", u"一千亿零一十", {u"", u"一千亿零一十", u"", u"", u""}, u"100000000010"},
    {"Nian", u"廿五", {u"", u"廿五", u"", u"", u""}, u"25"},
    {"Sa", u"卅", {u"", u"卅", u"", u"", u""}, u"30"},
    {"Fullwidth", u"１２", {u"", u"１２", u"", u"", u""}, u"12"},
    {"FullwidthGroups", u"１，２３４", {u"", u"１，２３４", u"", u"", u""}, u"1234"},
    {"YearDigitByDigit", u"二〇二四", {u"", u"二〇二四", u"", u"", u""}, u"2024"},
    {"ArabicIndic", u"٣٤", {u"", u"٣٤", u"", u"", u""}, u"34"},
    {"Percent", u"12%", {u"", u"12", u"", u"", u"%"}, u"12%"},
    {"FullwidthSignAndPercent", u"－５％", {u"－", u"５", u"", u"", u"％"}, u"-5%"},
    // Characters outside the table stay in the affixes as written and are
    // left out when normalising; what follows part 4 belongs to no part.
    {"LettersInTheAffix", u"US$5", {u"US$", u"5", u"", u"", u""}, u"$5"},
    {"TextAfterTheLastPart", u"5$3", {u"", u"5", u"", u"", u"$"}, u"5$"},
    {"NoTableCharacters", u"abc", {u"abc", u"", u"", u"", u""}, u""},
    {"Empty", u"", {u"", u"", u"", u"", u""}, u""},
    // A multiplier above everything written before it multiplies the whole
    // number read so far: 一万亿 is 10^12.
    {"WanYi", u"一万亿", {u"", u"一万亿", u"", u"", u""}, u"1000000000000"},
    {"FiveWanYi", u"五万亿", {u"", u"五万亿", u"", u"", u""}, u"5000000000000"},
    {"ThreeThousandWanYi", u"三千万亿", {u"", u"三千万亿", u"", u"", u""}, u"3000000000000000"},
    {"WanYiAndFive", u"一万亿零五", {u"", u"一万亿零五", u"", u"", u""}, u"1000000000005"},
    // Digits after a multiplier that outgrow the field are added to it.
    {"DigitsOutgrowingTheField",
     u"一万一二三四五六",
     {u"", u"一万一二三四五六", u"", u"", u""},
     u"133456"},
    // 垓 (10^20) is written out exactly, beyond every machine word.
    {"Gai", u"三垓", {u"", u"三垓", u"", u"", u""}, u"300000000000000000000"},
};

class NumericTokenExamples : public testing::TestWithParam<Example> {};

TEST_P(NumericTokenExamples, SplitsAndNormalises) {
  const Example& e = GetParam();
  const QD_NumericToken token = Token(e.text);
  Text all;
  for (int part = 0; part < 5; ++part) {
    EXPECT_EQ(Show(Part(token, part, QD_NumericToken::e_Raw)), Show(e.parts[part]))
        << "part " << part;
    // The whole is expected in part order, not in the order of the source text. For 三分之一 this
    // builds 一分之三, and for 5$3 it builds 5$ without the final 3.
    all += e.parts[part];
  }
  EXPECT_EQ(Show(Part(token, QD_NumericToken::e_AllParts, QD_NumericToken::e_Raw)), Show(all));
  EXPECT_EQ(Show(Part(token, QD_NumericToken::e_AllParts, QD_NumericToken::e_Normalized)),
            Show(e.normalized));
}

// A buffer that is too small must receive exactly the first units of the full output, with both
// the return value and the length equal to the capacity. Parts that are empty have no shorter
// capacity and skip the inner loop.
TEST_P(NumericTokenExamples, CutsEveryShorterCapacityWithoutWritingPastIt) {
  const QD_NumericToken token = Token(GetParam().text);
  for (int part = 0; part <= QD_NumericToken::e_AllParts; ++part) {
    for (int how = 0; how <= 1; ++how) {
      const Text whole = Part(token, part, how);
      for (unsigned capacity = 0; capacity < whole.size(); ++capacity) {
        // Exactly `capacity` units on the heap: the sanitizer build catches
        // a write past them.
        std::vector<unsigned short> buffer(capacity);
        // With capacity 0 the vector is empty and its data pointer may be null, so the token must
        // not write through it.
        QD_Char16Buf out(buffer.data(), capacity);
        const unsigned written = token.getPart(static_cast<QD_NumericToken::e_PartType>(part), &out,
                                               static_cast<QD_NumericToken::e_NormalizeType>(how));
        ASSERT_EQ(written, capacity) << "part " << part << " form " << how;
        EXPECT_EQ(out.length, capacity);
        EXPECT_EQ(ToText(buffer.data(), capacity), whole.substr(0, capacity));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, NumericTokenExamples, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                           return std::string(info.param.name);
                         });

TEST(NumericToken, EveryConstructorSplitsTheSameText) {
  const qd_ustring units = Units(u"$1,234.50");
  qd_ustring terminated = units;
  QD_XMA_Result result;
  // The cast is needed because the field is a pointer to non-const units. The memory still belongs
  // to units, which outlives the tokens built from it.
  result.token.buffer = const_cast<unsigned short*>(units.data());
  result.token.length = static_cast<unsigned>(units.size());
  const QD_NumericToken tokens[] = {
      QD_NumericToken(units.data(), static_cast<unsigned>(units.size()), u',', u'.'),
      QD_NumericToken(terminated.c_str(), u',', u'.'),
      QD_NumericToken(result.token, u',', u'.'),
      QD_NumericToken(result, u',', u'.'),
  };
  for (const QD_NumericToken& token : tokens) {
    EXPECT_EQ(Show(Part(token, 1, QD_NumericToken::e_Raw)), "1,234.50");
    EXPECT_EQ(Show(Part(token, 5, QD_NumericToken::e_Normalized)), "$1234.50");
  }
  // A null text counts as an empty one: the token is built and all its parts together have length
  // 0.
  const QD_NumericToken none(static_cast<const unsigned short*>(nullptr), u',', u'.');
  EXPECT_EQ(none.getPartLength(QD_NumericToken::e_AllParts, QD_NumericToken::e_Raw), 0u);
}

TEST(NumericToken, TheGroupSeparatorIsTheCallersChoice) {
  // With '.' grouping and ',' as the decimal sign, the '.' is dropped and the ',' is kept as
  // written, so the result is 1234,5 and not 1234.5.
  const qd_ustring units = Units(u"1.234,5");
  const QD_NumericToken european(units.data(), static_cast<unsigned>(units.size()), u'.', u',');
  EXPECT_EQ(Show(Part(european, 5, QD_NumericToken::e_Normalized)), "1234,5");
}

TEST(NumericToken, UnknownPartsAndFormsWriteNothing) {
  const QD_NumericToken token = Token(u"3/4");
  // The marker in the first unit shows whether a refused call has touched the buffer.
  unsigned short buffer[8] = {0xAAAA};
  QD_Char16Buf out(buffer, 8);
  EXPECT_EQ(token.getPart(QD_NumericToken::e_AllParts, &out,
                          static_cast<QD_NumericToken::e_NormalizeType>(2)),
            0u);
  EXPECT_EQ(out.length, 0u);
  EXPECT_EQ(buffer[0], 0xAAAA);
  out.length = 8;
  EXPECT_EQ(
      token.getPart(static_cast<QD_NumericToken::e_PartType>(6), &out, QD_NumericToken::e_Raw), 0u);
  EXPECT_EQ(buffer[0], 0xAAAA);
  EXPECT_EQ(
      token.getPartLength(static_cast<QD_NumericToken::e_PartType>(-1), QD_NumericToken::e_Raw),
      0u);
  // A null output is refused with 0 even though the part and the form are valid.
  EXPECT_EQ(token.getPart(QD_NumericToken::e_AllParts, nullptr, QD_NumericToken::e_Raw), 0u);
}

TEST(NumericToken, CopiesAreDeep) {
  // Starts with a different text, so the assignment below has to replace content that the token
  // already holds.
  QD_NumericToken copy = Token(u"一万零五");
  {
    const QD_NumericToken original = Token(u"三分之一");
    copy = original;
    const QD_NumericToken constructed(original);
    EXPECT_EQ(Show(Part(constructed, 5, QD_NumericToken::e_Normalized)), "1/3");
  }
  // The original is gone at this point; the copy must still give its text and its split, including
  // the exchanged parts 1 and 3.
  EXPECT_EQ(Show(Part(copy, 5, QD_NumericToken::e_Normalized)), "1/3");
  EXPECT_EQ(Show(Part(copy, 3, QD_NumericToken::e_Raw)), Show(u"三"));
}

} // namespace
