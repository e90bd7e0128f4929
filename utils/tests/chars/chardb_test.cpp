// Spot checks of the character database: the values named for particular
// characters, the script table's special cases and the surrogate helpers.
#include "qd_xunicode_character.h"

#include <gtest/gtest.h>

namespace {

using Char = qd_xunicode_character;

// Folds the listed properties into one mask, using the enum value as the bit position, so a row
// can be compared with ExtendedBits in one step. ASCII_Hex_Digit (0) and Hex_Digit (7) give 0x81,
// an empty list gives 0. Values must stay below 32 or the shift is undefined.
constexpr std::uint32_t Bits(std::initializer_list<qd_xextended_unicode_property> properties) {
  std::uint32_t bits = 0;
  for (auto p : properties) bits |= 1u << p;
  return bits;
}

// Asks the database for one property at a time and gathers the answers in the layout of Bits.
// Comparing whole masks also catches a property that is set but not expected.
std::uint32_t ExtendedBits(std::uint32_t cp) {
  std::uint32_t bits = 0;
  for (int p = 0; p < qd_xeup_Count; ++p) {
    if (Char::HasExtendedProperty(cp, static_cast<qd_xextended_unicode_property>(p)))
      bits |= 1u << p;
  }
  return bits;
}

// The script and the category are answered independently: U+0237 counts as unassigned, yet its
// script is Latin because the script table covers whole blocks.
TEST(CharDb, PropertiesOfSampleCharacters) {
  const struct {
    std::uint32_t cp;
    qd_xscript_system script;
    qd_xcharacter_category category;
    qd_xcharacter_width width;
    qd_xbidirectional_category bidi;
    qd_xline_break line_break;
    std::uint32_t extended;
  } cases[] = {
      {0x0041, qd_xss_Latin, qd_xcc_Lu, qd_xcw_Na, qd_xbc_L, qd_xlb_AL,
       Bits({qd_xeup_ASCII_Hex_Digit, qd_xeup_Hex_Digit})},
      {0x4E00, qd_xss_Han, qd_xcc_Lo, qd_xcw_W, qd_xbc_L, qd_xlb_ID,
       Bits({qd_xeup_Ideographic, qd_xeup_Unified_Ideograph})},
      {0x0020, qd_xss_Spacing, qd_xcc_Zs, qd_xcw_Na, qd_xbc_WS, qd_xlb_SP,
       Bits({qd_xeup_White_Space})},
      {0x3001, qd_xss_None, qd_xcc_Po, qd_xcw_W, qd_xbc_ON, qd_xlb_CL,
       Bits({qd_xeup_Terminal_Punctuation})},
      {0x30FC, qd_xss_Katakana, qd_xcc_Lm, qd_xcw_W, qd_xbc_L, qd_xlb_NS,
       Bits({qd_xeup_Diacritic, qd_xeup_Extender})},
      {0xFF70, qd_xss_KatakanaOrHiragana, qd_xcc_Lm, qd_xcw_H, qd_xbc_L, qd_xlb_NS,
       Bits({qd_xeup_Diacritic, qd_xeup_Extender})},
      // Format character and sentence terminator of 4.0.1, not a space.
      {0x200B, qd_xss_None, qd_xcc_Cf, qd_xcw_N, qd_xbc_BN, qd_xlb_ZW, 0},
      {0xFE00, qd_xss_Inherited, qd_xcc_Mn, qd_xcw_A, qd_xbc_NSM, qd_xlb_CM,
       Bits({qd_xeup_Variation_Selector})},
      // Added after 4.0.1: unassigned here.
      {0x0237, qd_xss_Latin, qd_xcc_Cn, qd_xcw_N, qd_xbc_L, qd_xlb_XX, 0},
      {0x2C00, qd_xss_None, qd_xcc_Cn, qd_xcw_N, qd_xbc_L, qd_xlb_XX, 0},
      {0x110000, qd_xss_None, qd_xcc_Cn, qd_xcw_N, qd_xbc_L, qd_xlb_XX, 0},
      {0xFFFFFFFF, qd_xss_None, qd_xcc_Cn, qd_xcw_N, qd_xbc_L, qd_xlb_XX, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << c.cp);
    // Construction must keep the value as given, even above 0x10FFFF: the last two rows expect it
    // back from Codepoint and default answers from the other queries.
    const Char ch(c.cp);
    EXPECT_EQ(ch.Codepoint(), c.cp);
    EXPECT_EQ(ch.GetScriptSystem(), c.script);
    EXPECT_EQ(ch.GetCharacterCategory(), c.category);
    EXPECT_EQ(ch.GetCharacterWidth(), c.width);
    EXPECT_EQ(ch.GetBidirectionalCategory(), c.bidi);
    EXPECT_EQ(ch.GetLineBreak(), c.line_break);
    EXPECT_EQ(ExtendedBits(c.cp), c.extended);
  }
  // No row above expects this bit, so it gets a positive check of its own.
  EXPECT_TRUE(Char::HasExtendedProperty(0x0021, qd_xeup_STerm));
}

// The value -1 marks a missing number. U+0037 has all three values, U+2460 lacks the decimal one
// and U+00BD has just the numeric one. U+3007 has the numeric value 0, so 0 could not serve as the
// marker.
TEST(CharDb, DigitNumericAndMirrorValues) {
  const struct {
    std::uint32_t cp;
    int decimal, digit;
    float numeric;
    std::uint32_t mirror;
  } cases[] = {
      {0x0037, 7, 7, 7.0f, 0x0037},      {0x2460, -1, 1, 1.0f, 0x2460}, // circled digit one
      {0x00BD, -1, -1, 0.5f, 0x00BD},    {0x2153, -1, -1, static_cast<float>(1.0 / 3.0), 0x2153},
      {0x216B, -1, -1, 12.0f, 0x216B},   {0x3007, -1, -1, 0.0f, 0x3007},
      {0x4E00, -1, -1, -1.0f, 0x4E00},   {0x0028, -1, -1, -1.0f, 0x0029},
      {0x0029, -1, -1, -1.0f, 0x0028},   {0x0041, -1, -1, -1.0f, 0x0041},
      {0x1D7CE, -1, -1, -1.0f, 0x1D7CE}, // mathematical bold zero: beyond the BMP
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "U+" << c.cp);
    EXPECT_EQ(Char::DecimalDigitValue(c.cp), c.decimal);
    EXPECT_EQ(Char::DigitValue(c.cp), c.digit);
    // The comparison is exact. The row for one third is divided in double and then narrowed, so
    // the database must hold that very float.
    EXPECT_EQ(Char::NumericValue(c.cp), c.numeric);
    EXPECT_EQ(Char::GetMirror(c.cp), c.mirror);
    // This equality holds for the rows here but not for Unicode at large: U+2211 is mirrored in
    // bidirectional text and has no partner character, so it could not be added as a row.
    EXPECT_EQ(Char(c.cp).IsMirrored(), c.mirror != c.cp);
  }
}

// The script table's boundaries: kana marks shared by both kana, Hangul
// filler positions, inherited negated symbols, and whole blocks taking the
// script of their letters.
TEST(CharDb, ScriptTableBoundaries) {
  // Many rows sit on either side of an edge: U+2A6D6 is still Han and U+2A6D7 is None, U+FF9D is
  // Katakana and U+FF9E is shared. Moving such an edge by one makes a row fail.
  const struct {
    std::uint32_t cp;
    qd_xscript_system script;
  } cases[] = {
      {0x001F, qd_xss_None},
      {0x0021, qd_xss_Latin},
      {0x007F, qd_xss_Latin},
      {0x0080, qd_xss_None},
      {0x00A0, qd_xss_Latin},
      {0x02B9, qd_xss_Spacing},
      {0x0300, qd_xss_Inherited},
      {0x0358, qd_xss_Spacing},
      {0x0378, qd_xss_Greek},
      {0x0670, qd_xss_Inherited},
      {0x0671, qd_xss_Arabic},
      {0x097F, qd_xss_Devanagari},
      {0x115A, qd_xss_HangulFiller},
      {0x115F, qd_xss_Hangul},
      {0x200C, qd_xss_Inherited},
      {0x2260, qd_xss_Latin},
      {0x2262, qd_xss_Inherited},
      {0x2261, qd_xss_None},
      {0x3031, qd_xss_KatakanaOrHiragana},
      {0x3041, qd_xss_Hiragana},
      {0x3099, qd_xss_Inherited},
      {0x309B, qd_xss_KatakanaOrHiragana},
      {0x309D, qd_xss_Hiragana},
      {0x30A0, qd_xss_Katakana},
      {0x3130, qd_xss_HangulFiller},
      {0x3131, qd_xss_Hangul},
      {0x9FFF, qd_xss_Han},
      {0xAC00, qd_xss_Hangul},
      {0xD7A4, qd_xss_None},
      {0xFF9E, qd_xss_KatakanaOrHiragana},
      {0xFF9D, qd_xss_Katakana},
      {0x10000, qd_xss_LinearB},
      {0x1000C, qd_xss_None},
      {0x2A6D6, qd_xss_Han},
      {0x2A6D7, qd_xss_None},
      {0xE0100, qd_xss_Inherited},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Char::GetScriptSystem(c.cp), c.script) << std::hex << "U+" << c.cp;
}

TEST(CharDb, SurrogatePairs) {
  EXPECT_TRUE(qd_xis_high_surrogate(0xD800));
  EXPECT_TRUE(qd_xis_high_surrogate(0xDBFF));
  EXPECT_FALSE(qd_xis_high_surrogate(0xDC00));
  EXPECT_TRUE(qd_xis_low_surrogate(0xDC00));
  EXPECT_TRUE(qd_xis_low_surrogate(0xDFFF));
  EXPECT_FALSE(qd_xis_low_surrogate(0xE000));

  // A valid pair gives 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00). For 0xD840, 0xDC00
  // that is 0x10000 + (0x40 << 10) = 0x20000. Anything else yields the first unit unchanged,
  // through the function and the constructor alike.
  const struct {
    std::uint16_t first, second;
    std::uint32_t cp;
  } cases[] = {
      {0xD800, 0xDC00, 0x10000}, {0xDBFF, 0xDFFF, 0x10FFFF},
      {0xD840, 0xDC00, 0x20000}, {0x0041, 0xDC00, 0x0041}, // no pair: the first unit
      {0xDC00, 0xD800, 0xDC00},                            // reversed
      {0xD800, 0x0041, 0xD800},                            // lone high surrogate
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qd_xutf16c_to_utf32c(c.first, c.second), c.cp);
    EXPECT_EQ(Char(c.first, c.second).Codepoint(), c.cp);
  }
  EXPECT_EQ(Char(0xD840, 0xDC00).GetScriptSystem(), qd_xss_Han);
}

// The value 40 lies past the last property and past the width of a 32-bit word, so the query has
// to reject it before using it as a shift count or index.
TEST(CharDb, OutOfRangePropertyIsNeverSet) {
  EXPECT_FALSE(Char::HasExtendedProperty(0x0041, static_cast<qd_xextended_unicode_property>(40)));
}

} // namespace
