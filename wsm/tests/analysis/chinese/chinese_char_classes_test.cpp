/*
 * Pins down the table behind ChineseCharClass, both as a two-level structure and as single values.
 * One test reads the raw index and data arrays and compares whole pages, while the others go
 * through the lookup function and use the raw arrays not at all. The sweeps visit all 65,536 code
 * units, so a changed entry shows up even where no single case names it. The last test ties this
 * table to the numeric one, which has to know each Chinese numeral. The tests share no mutable
 * state and can run in any order.
 */
#include "analysis/chinese/chinese_char_classes.h"
#include "analysis/numeric/numeric_char_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using namespace qd::wsm::internal;

// Copies a page so that it can serve as a map key compared by contents. The caller must first make
// sure that 256 entries follow start.
std::vector<uint16_t> Page(std::size_t start) {
  return std::vector<uint16_t>(kChineseCharClassTable.data + start,
                               kChineseCharClassTable.data + start + 256);
}

TEST(ChineseCharClasses, TheTableHoldsNineteenValuesOnFortyNineDistinctPages) {
  std::set<uint16_t> values;
  // The counter is wider than 16 bits on purpose: an unsigned short would wrap from 0xFFFF to 0
  // and the loop would not end.
  for (unsigned u = 0; u <= 0xFFFF; ++u)
    values.insert(ChineseCharClass(static_cast<unsigned short>(u)));
  EXPECT_EQ(values, (std::set<uint16_t>{0x0000, 0x0001, 0x0003, 0x0005, 0x0009, 0x0015, 0x0020,
                                        0x0040, 0x0041, 0x0080, 0x0100, 0x0200, 0x0400, 0x0401,
                                        0x0800, 0x1001, 0x1003, 0x2000, 0x2400}));

  // Every page of the data array is used, none twice, and high bytes with
  // equal contents share their page.
  std::map<std::vector<uint16_t>, int16_t> startOfContents;
  std::set<int16_t> starts;
  for (unsigned high = 0; high < 256; ++high) {
    const int16_t start = kChineseCharClassTable.index[high];
    // These three checks are fatal because Page reads 256 entries from start without checking.
    // With 49 pages the data holds 12,544 entries, so the largest start allowed is 12,288.
    ASSERT_GE(start, 0);
    ASSERT_EQ(start % 256, 0);
    ASSERT_LE(static_cast<std::size_t>(start) + 256, kChineseCharClassPages * 256);
    // emplace keeps the entry already there, so it->second is the first start seen with these
    // contents. A different start here means a duplicated page.
    const auto [it, inserted] = startOfContents.emplace(Page(start), start);
    EXPECT_EQ(it->second, start) << "two pages with the same contents, high byte " << high;
    starts.insert(start);
  }
  // The starts are multiples of 256 below 49 * 256, so 49 different ones mean that no page is left
  // unused.
  EXPECT_EQ(starts.size(), 49u);
  EXPECT_EQ(startOfContents.size(), 49u);
  EXPECT_EQ(kChineseCharClassPages, 49u);
}

// The words are compared whole, so a surplus bit fails just as a lost one does. An expected 0
// means that the unit has no class at all.
TEST(ChineseCharClasses, EdgeCases) {
  struct Case {
    unsigned short unit;
    uint16_t word;
    const char* what;
  };
  const Case cases[] = {
      {0x2028, kClassSegmentable | kClassLineBreak, "line separator"},
      {0x3007, kClassSegmentable | kClassDigit | kClassChineseNumeral, "ideographic zero"},
      {0x25CB, kClassSegmentable | kClassDigit, "white circle"},
      {0x00B7, kClassPunctuation, "middle dot"},
      {0x30FB, kClassPunctuation, "katakana middle dot"},
      {0xFF65, kClassSegmentable, "halfwidth katakana middle dot"},
      {u'=', kClassForeignRunJoiner, "equals sign"},
      {u':', kClassPunctuation | kClassForeignRunJoiner, "colon"},
      {u'?', kClassPunctuation | kClassForeignRunJoiner, "question mark"},
      {u'\\', kClassPunctuation | kClassForeignRunJoiner, "backslash"},
      {u'$', kClassSegmentable | kClassCurrencyOrPercent | kClassCurrency, "dollar"},
      {u'%', kClassSegmentable | kClassCurrencyOrPercent, "percent"},
      {0xFF05, kClassSegmentable | kClassCurrencyOrPercent, "fullwidth percent"},
      {u',', kClassSegmentable | kClassNumberSeparator, "comma"},
      {u'7', kClassSegmentable | kClassDigit, "digit"},
      {0xFF17, kClassSegmentable | kClassDigit, "fullwidth digit"},
      {u'@', kClassSegmentable | kClassPunctuation, "at sign"},
      {0x4E00, kClassSegmentable | kClassChineseNumeral, "one"},
      {0x4E01, kClassSegmentable, "ideograph"},
      {0x9FA5, kClassSegmentable, "last ideograph of the range"},
      {0x9FA6, 0, "ideograph above the range"},
      {0x4DB6, 0, "above extension A"},
      {0xFA2E, 0, "above the compatibility ideographs"},
      {0x0009, kClassHorizontalSpace, "tab"},
      {0x3000, kClassHorizontalSpace, "ideographic space"},
      {0x000B, kClassLineBreak, "vertical tab"},
      {0x0085, kClassLineBreak, "next line"},
      {0x0000, kClassControl, "null"},
      {0xD800, kClassHighSurrogate, "high surrogate"},
      {0xDFFF, kClassLowSurrogate, "low surrogate"},
      {0xFEFF, kClassFormat, "byte order mark"},
      {0x0410, 0, "Cyrillic"},
      {0x3042, 0, "hiragana"},
      {0xAC00, 0, "Hangul"},
      {0xE000, 0, "private use"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChineseCharClass(c.unit), c.word) << c.what << std::hex << " U+" << c.unit;
}

TEST(ChineseCharClasses, ValuesThatOnlyOneUnitCarries) {
  // A word that no unit carries yields an empty vector from operator[], so the comparisons below
  // fail cleanly in that case.
  std::map<uint16_t, std::vector<unsigned>> units;
  for (unsigned u = 0; u <= 0xFFFF; ++u)
    units[ChineseCharClass(static_cast<unsigned short>(u))].push_back(u);
  EXPECT_EQ(units[0x0041], std::vector<unsigned>{0x2028});
  EXPECT_EQ(units[0x1003], std::vector<unsigned>{0x3007});
  EXPECT_EQ(units[0x2000], std::vector<unsigned>{0x003D});
}

TEST(ChineseCharClasses, EveryChineseNumeralIsACharacterOfNumericTokens) {
  int numerals = 0;
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const unsigned short unit = static_cast<unsigned short>(u);
    if ((ChineseCharClass(unit) & kClassChineseNumeral) == 0) continue;
    ++numerals;
    const NumericCharRow* row = FindNumericChar(unit);
    // Fatal, because the next line dereferences the row.
    ASSERT_NE(row, nullptr) << std::hex << "U+" << u;
    EXPECT_NE(row->bits & (kNumberDigit | kNumberMultiplier), 0) << std::hex << "U+" << u;
  }
  // Keeps the loop from passing without checking anything: if the numeral bit vanished from the
  // table, every unit would be skipped.
  EXPECT_EQ(numerals, 25);
}

} // namespace
