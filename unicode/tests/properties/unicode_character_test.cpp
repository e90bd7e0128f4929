// The character database against the Unicode Character Database files on
// the machine, parsed here independently of the generator, for every code
// point assigned in Unicode 4.0 (DerivedAge at most 4.0).
//
// Known differences, by design:
// - values are today's UCD values for those code points, so characters whose
//   properties changed after 4.0 carry the new value;
// - line-break classes introduced later are folded into the class they were
//   split from (H2 H3 JL -> ID, JV JT ZWJ -> CM, CJ -> NS, HL RI EB EM -> AL,
//   CP -> CL): the enumeration has only the 31 classes of 4.0;
// - numeric values are stored rounded to six decimal places;
// - unassigned code points get the library's defaults, not today's
//   @missing values (for example U+FDD0 is AL, not BN).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ucd_file.h"
#include "unicode_character.h"

namespace {

// The last code point, inclusive: tables indexed by code point need kMax + 1 entries and loops run
// with <=.
const unsigned kMax = 0x10FFFF;

// Calls f(first, last, fields) for every data line of a ranges file.
template <class F>
void for_each_range(const std::string& file, F f) {
  qdtest::ForEachUcdRecord(file, [&](const qdtest::UcdRecord& r) { f(r.first, r.last, r.fields); });
}

// The two members can disagree: DerivedAge also gives ages to noncharacters such as U+FDD0, which
// have no UnicodeData record. Such a code point is assigned here but missing from data.
struct Ucd {
  std::vector<bool> assigned = std::vector<bool>(kMax + 1);
  std::map<unsigned, std::vector<std::string>> data; // UnicodeData fields
};

const Ucd& ucd() {
  // Built on the first call and kept for the life of the process, so the tests share one parse of
  // the two large files.
  static Ucd* u = [] {
    auto* u = new Ucd;
    // DerivedAge has to be read first, because the UnicodeData pass below keeps a record only
    // where assigned is already set.
    for_each_range("DerivedAge.txt",
                   [&](unsigned a, unsigned b, const std::vector<std::string>& f) {
                     // Ages are compared as text against the full list up to 4.0, so a later age
                     // such as 4.1 leaves the code point unassigned.
                     if (f[1] == "1.1" || f[1] == "2.0" || f[1] == "2.1" || f[1] == "3.0" ||
                         f[1] == "3.1" || f[1] == "3.2" || f[1] == "4.0")
                       for (unsigned c = a; c <= b; ++c) u->assigned[c] = true;
                   });
    // A First/Last range comes as one record with the Last line's fields.
    for_each_range("UnicodeData.txt",
                   [&](unsigned a, unsigned b, const std::vector<std::string>& fields) {
                     std::vector<std::string> f = fields;
                     // Pads short records, so that fields up to index 14 can be read without a
                     // bounds check.
                     f.resize(15);
                     for (unsigned c = a; c <= b; ++c)
                       if (u->assigned[c]) u->data[c] = f;
                   });
    return u;
  }();
  return *u;
}

// Returns the position of name in a blank-separated list, or -1 when it is absent. "Ll" in
// kCategories gives 1. The tests compare this position directly with the library's enumeration
// values, so the order of the names in the lists is part of what is checked.
int index_of(const char* list, const std::string& name) {
  std::stringstream ss(list);
  std::string item;
  for (int i = 0; ss >> item; ++i)
    if (item == name) return i;
  return -1;
}

// The order has to follow CharacterCategory: Lu is 0 and Cn, the value for unassigned code points,
// is 29.
const char* kCategories =
    "Lu Ll Lt Lm Lo Mn Mc Me Nd Nl No Pc Pd Ps Pe Pi Pf Po Sm Sc Sk So Zs Zl Zp Cc Cf Co Cs Cn";
const char* kBidi = "L LRE LRO R AL RLE RLO PDF EN ES ET AN CS NSM BN B S WS ON";
const char* kWidths = "N F H W Na A";
const char* kLineBreaks =
    "BK CR LF CM SG ZW IN GL CB SP BA BB B2 HY NS OP CL QU EX ID NU IS SY AL PR PO SA AI NL WJ XX";

// Turns a present-day class name into one that kLineBreaks contains. H2 becomes ID, while a name
// without an entry, such as AL, comes back unchanged.
std::string fold_line_break(const std::string& v) {
  static const std::map<std::string, std::string> later = {
      {"H2", "ID"}, {"H3", "ID"}, {"JL", "ID"}, {"JV", "CM"}, {"JT", "CM"}, {"EB", "AL"},
      {"CJ", "NS"}, {"HL", "AL"}, {"RI", "AL"}, {"EM", "AL"}, {"CP", "CL"}, {"ZWJ", "CM"}};
  auto it = later.find(v);
  return it == later.end() ? v : it->second;
}

} // namespace

// Walks the whole code space, so gaps between records are tested as well as the records. The
// ASSERT forms end the test at the first mismatch instead of printing one message per code point.
TEST(UnicodeCharacter, CategoryBidiAndNumbersMatchUnicodeData) {
  const Ucd& u = ucd();
  int checked = 0;
  for (unsigned c = 0; c <= kMax; ++c) {
    auto it = u.data.find(c);
    if (it == u.data.end()) {
      ASSERT_EQ(UnicodeCharacter::GetCharacterCategory(c), kCategoryCn) << std::hex << c;
      continue;
    }
    const std::vector<std::string>& f = it->second;
    // UnicodeData fields used here: 2 is the general category, 4 the bidirectional class, 9 the
    // mirrored flag, and 6, 7 and 8 the decimal, digit and numeric values.
    ASSERT_EQ(UnicodeCharacter::GetCharacterCategory(c), index_of(kCategories, f[2]))
        << std::hex << c;
    ASSERT_EQ(UnicodeCharacter::GetBidirectionalCategory(c), index_of(kBidi, f[4]))
        << std::hex << c;
    ASSERT_EQ(UnicodeCharacter::IsMirrored(c), f[9] == "Y") << std::hex << c;
    // Numbers are compared with the file up to U+FFFF. Above that the library is expected to
    // answer -1 even where the file has a value, as for the digit U+1D7CE.
    if (c <= 0xFFFF) {
      ASSERT_EQ(UnicodeCharacter::DecimalDigitValue(c), f[6].empty() ? -1 : std::stoi(f[6]))
          << std::hex << c;
      ASSERT_EQ(UnicodeCharacter::DigitValue(c), f[7].empty() ? -1 : std::stoi(f[7]))
          << std::hex << c;
      double expected = -1.0;
      if (!f[8].empty()) {
        // Field 8 may be a fraction: "-1/2" is split at the slash and gives -1.0 / 2.0 = -0.5.
        std::size_t slash = f[8].find('/');
        expected = slash == std::string::npos
                       ? std::stod(f[8])
                       : std::stod(f[8].substr(0, slash)) / std::stod(f[8].substr(slash + 1));
      }
      // The tolerance is half a unit in the sixth decimal place and grows with the value. For 1/3
      // the stored 0.333333 is off by about 3.3e-7, within 5e-7; for 10000 the allowance is 0.005.
      ASSERT_NEAR(UnicodeCharacter::NumericValue(c), expected,
                  5e-7 * std::max(1.0, std::fabs(expected)))
          << std::hex << c;
    } else {
      ASSERT_EQ(UnicodeCharacter::DecimalDigitValue(c), -1);
      ASSERT_EQ(UnicodeCharacter::NumericValue(c), -1.0f);
    }
    ++checked;
  }
  // Code points without a record leave the loop body early and are not counted, so this shows that
  // a large number of real records was compared.
  EXPECT_GT(checked, 90000); // 96,382 graphic and format characters... and more in 4.0
}

TEST(UnicodeCharacter, WidthAndLineBreakMatchTheirFiles) {
  const Ucd& u = ucd();
  // -1 marks a code point that the file does not list; the comparison below replaces it with the
  // default, N for width and XX for line break.
  std::vector<int> width(kMax + 1, -1), lineBreak(kMax + 1, -1);
  for_each_range("EastAsianWidth.txt",
                 [&](unsigned a, unsigned b, const std::vector<std::string>& f) {
                   for (unsigned c = a; c <= b; ++c) width[c] = index_of(kWidths, f[1]);
                 });
  for_each_range("LineBreak.txt", [&](unsigned a, unsigned b, const std::vector<std::string>& f) {
    for (unsigned c = a; c <= b; ++c) lineBreak[c] = index_of(kLineBreaks, fold_line_break(f[1]));
  });
  for (unsigned c = 0; c <= kMax; ++c) {
    if (u.assigned[c]) {
      int w = width[c] < 0 ? kWidthN : width[c];
      int l = lineBreak[c] < 0 ? kLineBreakXX : lineBreak[c];
      ASSERT_NE(l, -1);
      ASSERT_EQ(UnicodeCharacter::GetCharacterWidth(c), w) << std::hex << c;
      ASSERT_EQ(UnicodeCharacter::GetLineBreak(c), l) << std::hex << c;
    } else {
      // Unassigned code points in planes 2 and 3 default to wide, except the last two of each
      // plane: 0x2FFFD is W, 0x2FFFE is N.
      bool wide = (c >= 0x20000 && c <= 0x2FFFD) || (c >= 0x30000 && c <= 0x3FFFD);
      ASSERT_EQ(UnicodeCharacter::GetCharacterWidth(c), wide ? kWidthW : kWidthN) << std::hex << c;
      ASSERT_EQ(UnicodeCharacter::GetLineBreak(c), kLineBreakXX) << std::hex << c;
    }
  }
}

TEST(UnicodeCharacter, PropertiesAndMirrorsMatchTheirFiles) {
  const Ucd& u = ucd();
  // The position of a name is its bit number in words and its ExtendedUnicodeProperty value, from
  // ASCII_Hex_Digit at 0 to Other_ID_Start at 30. Inserting or moving a name shifts the bits
  // behind it.
  const char* names =
      "ASCII_Hex_Digit Bidi_Control Dash Deprecated Diacritic Extender Grapheme_Link Hex_Digit "
      "Hyphen "
      "IDS_Binary_Operator IDS_Trinary_Operator Ideographic Join_Control Logical_Order_Exception "
      "Bidi_Mirrored "
      "Noncharacter_Code_Point Quotation_Mark Radical Soft_Dotted Terminal_Punctuation "
      "Unified_Ideograph STerm "
      "Variation_Selector White_Space Other_Math Other_Alphabetic Other_Lowercase Other_Uppercase "
      "Other_Grapheme_Extend Other_Default_Ignorable_Code_Point Other_ID_Start";
  std::vector<unsigned> words(kMax + 1, 0);
  auto add = [&](unsigned a, unsigned b, const std::vector<std::string>& f) {
    // PropList spells this property in full, while the list above has the short form; without the
    // translation its bit would stay clear.
    std::string name = f[1] == "Sentence_Terminal" ? "STerm" : f[1];
    int bit = index_of(names, name);
    // Properties the list does not know give -1 and must be skipped before the shift.
    // Bidi_Mirrored is left out here because its bit is set from UnicodeData below.
    if (bit >= 0 && name != "Bidi_Mirrored")
      for (unsigned c = a; c <= b; ++c) words[c] |= 1u << bit;
  };
  for_each_range("PropList.txt", add);
  for_each_range("DerivedCoreProperties.txt",
                 [&](unsigned a, unsigned b, const std::vector<std::string>& f) {
                   // The other derived properties in this file are passed over; Grapheme_Link is
                   // the one taken from it.
                   if (f[1] == "Grapheme_Link") add(a, b, f);
                 });
  for (auto& entry : u.data)
    if (entry.second[9] == "Y") words[entry.first] |= 1u << kBidi_Mirrored;
  // Zero means no mirror is recorded, in which case GetMirror is expected to return the code point
  // itself.
  std::vector<unsigned> mirror(kMax + 1, 0);
  int pairs = 0;
  for_each_range("BidiMirroring.txt", [&](unsigned a, unsigned, const std::vector<std::string>& f) {
    unsigned m = std::stoul(f[1], nullptr, 16);
    // A pair counts when both sides existed in 4.0; otherwise the library could not know the
    // partner and should return the code point unchanged.
    if (u.assigned[a] && u.assigned[m]) {
      mirror[a] = m;
      ++pairs;
    }
  });
  for (unsigned c = 0; c <= kMax; ++c) {
    unsigned expected = u.assigned[c] ? words[c] : 0;
    // Runs over the full 32 bits. Bit 31 has no name in the list, so it is expected to be clear
    // for every code point.
    for (int p = 0; p < 32; ++p)
      ASSERT_EQ(UnicodeCharacter::HasExtendedProperty(c, static_cast<ExtendedUnicodeProperty>(p)),
                ((expected >> p) & 1) != 0)
          << std::hex << c << " property " << std::dec << p;
    ASSERT_EQ(UnicodeCharacter::GetMirror(c), mirror[c] != 0 ? mirror[c] : c) << std::hex << c;
  }
  // The UCD 4.0.1 list had 318 pairs; today's data for the same characters
  // has a few more (characters whose mirroring was recorded later).
  EXPECT_GE(pairs, 318);
}

TEST(UnicodeCharacter, EdgeCases) {
  // The last two values lie beyond U+10FFFF and must still give Cn, so the lookup has to handle
  // input outside its code space.
  struct CategoryCase {
    unsigned c;
    CharacterCategory expected;
  } categories[] = {{0x0378, kCategoryCn}, {0xE000, kCategoryCo},   {0xD800, kCategoryCs},
                    {0xDB80, kCategoryCs}, {0x110000, kCategoryCn}, {0xFFFFFFFF, kCategoryCn}};
  for (auto& t : categories)
    EXPECT_EQ(UnicodeCharacter::GetCharacterCategory(t.c), t.expected) << std::hex << t.c;

  // The expected numbers are the library's own script indices. Neighbours test where a range ends:
  // 0x2FA1D gives 25 and 0x2FA1E gives 0.
  struct ScriptCase {
    unsigned c;
    int expected;
  } scripts[] = {{0x41, 2},     {0x21, 2},     {0xFF21, 2},   {0x20, 1},     {0x0, 0},
                 {0x2190, 0},   {0x301, 42},   {0x2204, 42},  {0x2260, 2},   {0x4E00, 25},
                 {0x20000, 25}, {0xAC00, 26},  {0x1100, 26},  {0x309B, 55},  {0x30FC, 23},
                 {0x3042, 22},  {0xE0100, 42}, {0x110000, 0}, {0x2FA1D, 25}, {0x2FA1E, 0},
                 {0x1083F, 53}, {0x115A, 21}};
  for (auto& t : scripts)
    EXPECT_EQ(UnicodeCharacter::GetScriptSystem(t.c), t.expected) << std::hex << t.c;

  // 0x378 and 0x2A6D7 are both unassigned in 4.0, yet the second is wide because it falls in the
  // plane 2 default range.
  struct WidthCase {
    unsigned c;
    CharacterWidth expected;
  } widths[] = {{0x41, kWidthNa}, {0x3042, kWidthW}, {0xFF76, kWidthH}, {0xFF21, kWidthF},
                {0xE9, kWidthA},  {0xE000, kWidthA}, {0x378, kWidthN},  {0x2A6D7, kWidthW}};
  for (auto& t : widths)
    EXPECT_EQ(UnicodeCharacter::GetCharacterWidth(t.c), t.expected) << std::hex << t.c;

  EXPECT_EQ(UnicodeCharacter::GetBidirectionalCategory(0x05D0), kBidiR);
  // The file comparison above skips bidirectional classes of code points without a record, so
  // their defaults are pinned here: R for 0x05FF, AL for 0xFDD0 and L for 0x07C0.
  EXPECT_EQ(UnicodeCharacter::GetBidirectionalCategory(0x05FF), kBidiR);
  EXPECT_EQ(UnicodeCharacter::GetBidirectionalCategory(0x0627), kBidiAL);
  EXPECT_EQ(UnicodeCharacter::GetBidirectionalCategory(0xFDD0), kBidiAL);
  EXPECT_EQ(UnicodeCharacter::GetBidirectionalCategory(0x07C0), kBidiL);

  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0x4E00), kLineBreakID);
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0xAC00), kLineBreakID);
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0xE000), kLineBreakXX);
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0x0378), kLineBreakXX);
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0xDB80), kLineBreakSG);
  // No break inside a syllable of conjoining jamo.
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0x1100), kLineBreakID);
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0x1161), kLineBreakCM);
  EXPECT_EQ(UnicodeCharacter::GetLineBreak(0x11A8), kLineBreakCM);

  // Superscript two is a digit but not a decimal digit, so the two lookups have to differ.
  EXPECT_EQ(UnicodeCharacter::DigitValue(0xB2), 2);
  EXPECT_EQ(UnicodeCharacter::DecimalDigitValue(0xB2), -1);
  EXPECT_EQ(UnicodeCharacter::DecimalDigitValue(0x660), 0);
  EXPECT_FLOAT_EQ(UnicodeCharacter::NumericValue(0xBD), 0.5f);
  EXPECT_FLOAT_EQ(UnicodeCharacter::NumericValue(0x2182), 10000.0f);
  EXPECT_FLOAT_EQ(UnicodeCharacter::NumericValue(0x1D7CE), -1.0f);
  // Negative values are legitimate, so a caller cannot treat every result below zero as "no
  // number"; that answer is exactly -1.
  EXPECT_FLOAT_EQ(UnicodeCharacter::NumericValue(0x0F33), -0.5f);
  EXPECT_FLOAT_EQ(UnicodeCharacter::NumericValue(0x2153), 0.333333f);

  EXPECT_TRUE(UnicodeCharacter::HasExtendedProperty(0x41, kASCII_Hex_Digit));
  // The full-width letter A counts as Hex_Digit but not as ASCII_Hex_Digit.
  EXPECT_FALSE(UnicodeCharacter::HasExtendedProperty(0xFF21, kASCII_Hex_Digit));
  EXPECT_TRUE(UnicodeCharacter::HasExtendedProperty(0x41, kHex_Digit));
  EXPECT_TRUE(UnicodeCharacter::HasExtendedProperty(0xFF21, kHex_Digit));
  // Property number 32 is one past the 32 bits. The expected true is the answer for 32 modulo 32 =
  // 0, ASCII_Hex_Digit, which 0x41 has.
  EXPECT_TRUE(
      UnicodeCharacter::HasExtendedProperty(0x41, static_cast<ExtendedUnicodeProperty>(32)));
  EXPECT_TRUE(UnicodeCharacter::IsMirrored(0x28));
  EXPECT_EQ(UnicodeCharacter::GetMirror(0x28), 0x29u);
  EXPECT_EQ(UnicodeCharacter::GetMirror(0x41), 0x41u);

  // The surrogates combine as 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
  UnicodeCharacter pair(0xD83D, 0xDE00);
  EXPECT_EQ(pair.Codepoint(), 0x1F600u);
  // The first unit is not a high surrogate, so it stands alone and the second is ignored.
  UnicodeCharacter notPair(0x41, 0xDE00);
  EXPECT_EQ(notPair.Codepoint(), 0x41u);
  UnicodeCharacter paren(0x28);
  EXPECT_TRUE(paren.IsMirrored());
  EXPECT_TRUE(paren.IsMirrored()); // from the cached word
  EXPECT_FALSE(paren.HasExtendedProperty(kWhite_Space));
  EXPECT_EQ(paren.GetMirror(), 0x29u);
  EXPECT_EQ(paren.GetCharacterCategory(), kCategoryPs);
}
