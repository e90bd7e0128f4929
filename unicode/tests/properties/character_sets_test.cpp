// The set tests, their algebra, and the predefined tests against the
// Unicode Character Database on the machine (UnicodeData.txt and
// DerivedCoreProperties.txt, read here), for the code points of Unicode 4.0.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "character_test.h"
#include "normalization/normalization_fixtures.h"
#include "qd_wide_string.h"

using normalization_fixtures::AssignedIn40;

namespace {

// The position in this list is the category number used by the table and the checks below, so the
// order matters: 0 to 4 are the letters, 5 to 7 the marks, 8 to 10 the numbers, 11 to 17
// punctuation, 18 to 21 symbols, 22 to 24 separators, and 29 is Cn.
const char* const kCategories[] = {"Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl",
                                   "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc",
                                   "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Co", "Cs", "Cn"};

// The general category of every code point, as UnicodeData.txt gives it
// for Unicode 4.0 (Cn elsewhere).
const std::vector<int>& categories() {
  // Built on the first call and kept, since the sweep below asks for it once for each code point.
  // It has 0x110000 entries, so callers must stay at or below U+10FFFF.
  static const std::vector<int> table = [] {
    std::map<std::string, int> number;
    for (int i = 0; i < 30; ++i) number[kCategories[i]] = i;
    // Everything starts as 29, Cn, and only code points assigned in 4.0 are overwritten. A
    // character added to Unicode later therefore counts as unassigned here, even though the file
    // lists it.
    std::vector<int> t(0x110000, 29);
    qdtest::ForEachUcdRecord("UnicodeData.txt", [&](const qdtest::UcdRecord& r) {
      for (unsigned c = r.first; c <= r.last; ++c)
        if (AssignedIn40()[c]) t[c] = number.at(r.fields[2]);
    });
    return t;
  }();
  return table;
}

// For groups of categories that have gaps; unbroken runs are compared as ranges instead.
bool in(int category, std::initializer_list<int> set) {
  for (int c : set)
    if (c == category) return true;
  return false;
}

} // namespace

// Sweeps the whole code space and stops at the first code point where a predefined test and the
// table part ways, naming the test. Ctype_punct takes the marks but leaves out 20 (Sk), and
// Ctype_print adds only 22 (Zs) to what Ctype_graph accepts. Ctype_space needs its explicit range
// because U+0009 to U+000D are Cc, not separators.
TEST(CharacterSets, PredefinedCategoryTestsAgreeWithTheUcd) {
  // The name of the first test that disagrees about c, or null.
  const auto disagreement = [](unsigned c) -> const char* {
    const int k = categories()[c];
    const bool letter = k <= 4;
    const struct {
      const char* name;
      bool answer, expected;
    } checks[] = {
        {"AnyLetter", AnyLetter(c), letter},
        {"AnyMark", AnyMark(c), in(k, {5, 6, 7})},
        {"AnyNumber", AnyNumber(c), in(k, {8, 9, 10})},
        {"AnyPunctuation", AnyPunctuation(c), k >= 11 && k <= 17},
        {"AnySymbol", AnySymbol(c), k >= 18 && k <= 21},
        {"AnySeparator", AnySeparator(c), in(k, {22, 23, 24})},
        {"AnyDefinedCharacter", AnyDefinedCharacter(c), !in(k, {7, 25, 27, 29})},
        {"Ctype_alnum", Ctype_alnum(c), letter || k == 8},
        {"Ctype_alpha", Ctype_alpha(c), letter},
        {"Ctype_cntrl", Ctype_cntrl(c), k == 25},
        {"Ctype_digit", Ctype_digit(c), k == 8},
        {"Ctype_graph", Ctype_graph(c), k <= 21},
        {"Ctype_lower", Ctype_lower(c), k == 1},
        {"Ctype_print", Ctype_print(c), k <= 22},
        {"Ctype_punct", Ctype_punct(c), in(k, {5, 6, 7, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21})},
        {"Ctype_space", Ctype_space(c), in(k, {22, 23, 24}) || c == 0x20 || (c >= 9 && c <= 13)},
        {"Ctype_upper", Ctype_upper(c), k == 0},
        {"AnyCharacterProperty", AnyCharacterProperty(c), true},
        // The wide runtime asks the same tests.
        {"qd_iswalpha_16", qd_iswalpha_16(c) != 0, letter},
        {"qd_iswpunct_16", qd_iswpunct_16(c) != 0, Ctype_punct(c)},
    };
    for (const auto& check : checks)
      if (check.answer != check.expected) return check.name;
    return nullptr;
  };
  for (unsigned c = 0; c <= 0x10FFFF; ++c) {
    const char* wrong = disagreement(c);
    ASSERT_EQ(wrong, nullptr) << wrong << " of U+" << std::hex << c;
  }
  // Values past U+10FFFF have no entry in the category table, so they are asked directly instead
  // of through the lambda.
  for (unsigned c : {0x110000u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(AnyDefinedCharacter(c));
    EXPECT_FALSE(Ctype_print(c));
  }
}

// DerivedCoreProperties.txt of today defines ID_Start and ID_Continue with
// Pattern_Syntax and Pattern_White_Space removed and Other_ID_Continue
// added (PropList.txt), which the definitions of 4.0 did not have.
TEST(CharacterSets, DerivedCorePropertiesAgreeWithTheUcd) {
  using Set = std::vector<bool>;
  std::map<std::string, Set> derived;
  std::map<std::string, Set> later;
  for (auto [file, sets] : {std::make_pair("DerivedCoreProperties.txt", &derived),
                            std::make_pair("PropList.txt", &later)}) {
    // The init-capture is needed because a C++17 lambda cannot capture a structured binding by
    // name.
    qdtest::ForEachUcdRecord(file, [&, sets = sets](const qdtest::UcdRecord& r) {
      Set& set = (*sets)[r.fields[1]];
      // Sizes the set on the first record of a property; later records find it at full size and
      // keep the bits already set.
      set.resize(0x110000);
      for (unsigned c = r.first; c <= r.last; ++c)
        if (AssignedIn40()[c]) set[c] = true;
    });
  }
  // References into a std::map stay valid when the next lookups insert other keys.
  const Set& syntax = later["Pattern_Syntax"];
  const Set& white = later["Pattern_White_Space"];
  const Set& other_continue = later["Other_ID_Continue"];
  // Other_ID_Continue excuses a difference only for ID_Continue: U+00B7 is in it, so it may differ
  // there but not for ID_Start.
  const auto later_change = [&](unsigned c, bool continuing) {
    return syntax[c] || white[c] || (continuing && other_continue[c]);
  };
  struct Case {
    const char* name;
    const OrCharacterTest& test;
    int ids; // 0: none, 1: ID_Start, 2: ID_Continue
  } cases[] = {{"Math", DerivedCore_Math, 0},           {"Alphabetic", DerivedCore_Alphabetic, 0},
               {"Lowercase", DerivedCore_Lowercase, 0}, {"Uppercase", DerivedCore_Uppercase, 0},
               {"ID_Start", DerivedCore_IDStart, 1},    {"ID_Continue", DerivedCore_IDContinue, 2}};
  for (const Case& t : cases) {
    const Set& expected = derived[t.name];
    // A name that the file does not have would give an empty set through operator[]; this stops
    // the test before that set is indexed.
    ASSERT_EQ(expected.size(), 0x110000u) << t.name;
    unsigned differences = 0;
    for (unsigned c = 0; c <= 0x10FFFF; ++c) {
      if (t.test(c) == expected[c]) continue;
      ++differences;
      // Sets with ids 0 fail at their first difference; the two ID sets may differ only where a
      // later change explains it.
      ASSERT_TRUE(t.ids != 0 && later_change(c, t.ids == 2)) << t.name << " " << std::hex << c;
    }
    if (t.ids == 0) {
      EXPECT_EQ(differences, 0u) << t.name;
    }
  }
  EXPECT_TRUE(DerivedCore_IDContinue('_'));
  EXPECT_TRUE(DerivedCore_IDContinue('5'));
  EXPECT_FALSE(DerivedCore_IDContinue('-'));
}

TEST(CharacterSets, SetTestsAskTheirProperty) {
  EXPECT_TRUE(KanaScript(0x3042));
  EXPECT_TRUE(KanaScript(0x30A2));
  EXPECT_TRUE(KanaScript(0xFF70)); // shared by both kana
  EXPECT_FALSE(KanaScript(0x4E00));
  // The mark shared by both kana also counts as Hiragana when that script is asked for alone.
  EXPECT_TRUE(CharacterScript(kScriptHiragana)(0xFF70));
  EXPECT_FALSE(CharacterScript(kScriptHan)(0xFF70));
  EXPECT_TRUE(CharacterScript(kScriptKanaShared)(0x309B));

  EXPECT_TRUE(CharacterWidthTest(kWidthW)(0x3042));
  EXPECT_FALSE(CharacterWidthTest(kWidthW)(0x41));
  EXPECT_TRUE(BidirectionalCategoryTest(kBidiR)(0x05D0));
  EXPECT_TRUE(LineBreakTest(kLineBreakID)(0x4E00));
  // MirroredTest(false) is not an empty set: it accepts the characters that are not mirrored.
  EXPECT_TRUE(MirroredTest(false)('A'));
  EXPECT_FALSE(MirroredTest(false)('('));
  EXPECT_TRUE(MirroredTest(true)('('));
  EXPECT_FALSE(MirroredTest(true)('A'));

  // U+FF21, the fullwidth A, is a Hex_Digit but not an ASCII one, so it is accepted only after the
  // union.
  const ExtendedUnicodePropertyTest hex = ExtendedUnicodePropertyTest(kASCII_Hex_Digit);
  EXPECT_TRUE(hex(0x41));
  EXPECT_FALSE(hex(0xFF21));
  EXPECT_TRUE((hex | kHex_Digit)(0xFF21));
  EXPECT_FALSE(ExtendedUnicodePropertyTest()(0x41));

  EXPECT_TRUE(Ctype_space(0x09));
  EXPECT_TRUE(Ctype_space(0x20));
  EXPECT_TRUE(Ctype_space(0xA0));
  EXPECT_TRUE(Ctype_space(0x2028));
  EXPECT_FALSE(Ctype_xdigit(0xFF21));
  EXPECT_TRUE(Ctype_xdigit('f'));
  EXPECT_FALSE(Ctype_xdigit('g'));
}

TEST(CharacterSets, SetAlgebra) {
  // The complement of an empty set shows how many members exist, here 56 scripts. Bits past the
  // last member must stay clear, or equality after a complement would break.
  EXPECT_EQ((~CharacterScript()).Members(), (std::uint64_t(1) << 56) - 1);
  EXPECT_EQ((~ExtendedUnicodePropertyTest()).Members(), 0x7FFFFFFFu);
  EXPECT_EQ((~CharacterCategoryTest()).Members(), 0x3FFFFFFFu);
  EXPECT_EQ((~CharacterWidthTest()).Members(), 0x3Fu);
  EXPECT_EQ((~BidirectionalCategoryTest()).Members(), 0x7FFFFu);
  EXPECT_EQ((~LineBreakTest()).Members(), 0x7FFFFFFFu);
  // All 30 category bits except 7, 25, 27 and 29 (Me, Cc, Co, Cn): 0x3FFFFFFF less 0x2A000080.
  EXPECT_EQ(AnyDefinedCharacter.Members(), 0x15FFFF7Fu);

  // A copy, so the compound operators below leave AnyLetter itself unchanged.
  CharacterCategoryTest letters = AnyLetter;
  EXPECT_EQ(letters & kCategoryNd, CharacterCategoryTest());
  EXPECT_EQ(letters & kCategoryLu, CharacterCategoryTest(kCategoryLu));
  EXPECT_EQ(letters + kCategoryNd, letters | CharacterCategoryTest(kCategoryNd));
  letters += kCategoryNd;
  EXPECT_TRUE(letters('5'));
  // Letters plus Nd, cut down to Nd, Nl and No, leaves Nd alone.
  letters &= AnyNumber;
  EXPECT_EQ(letters, CharacterCategoryTest(kCategoryNd));
  letters = kCategoryLl;
  EXPECT_TRUE(letters('a'));
  EXPECT_FALSE(letters('A'));
  EXPECT_NE(letters, AnyLetter);
  EXPECT_EQ(~~AnyLetter, AnyLetter);

  // The operators act on one truth value: false joined with true gives MirroredTest(true), which
  // still refuses 'A', not a test that accepts both kinds.
  EXPECT_EQ(~MirroredTest(true), MirroredTest(false));
  EXPECT_EQ(MirroredTest(false) | true, MirroredTest(true));
  EXPECT_EQ(MirroredTest(true) & false, MirroredTest(false));

  // The default property accepts nothing, its complement everything.
  const CharacterProperty nothing;
  EXPECT_FALSE(nothing('A'));
  EXPECT_TRUE((~nothing)('A'));
  EXPECT_TRUE((~nothing)(0xFFFFFFFFu));
  EXPECT_EQ(~nothing, AnyCharacterProperty);
  // CharacterProperty lets tests of different kinds be combined: 0x3B1 passes as a letter but
  // fails the script, and '1' fails as a letter.
  const CharacterProperty latin_letters = CharacterProperty(AnyLetter) & kScriptLatin;
  EXPECT_TRUE(latin_letters('a'));
  EXPECT_FALSE(latin_letters(0x3B1)); // Greek
  EXPECT_FALSE(latin_letters('1'));
  EXPECT_TRUE((latin_letters | CharacterProperty(kCategoryNd))('1'));
  // U+FF21 fails both halves, being of fullwidth rather than wide width, and Latin.
  const CharacterProperty wide_han = CharacterProperty(kWidthW) & CharacterProperty(kScriptHan);
  EXPECT_TRUE(wide_han(0x4E00));
  EXPECT_FALSE(wide_han(0xFF21));

  // The caller owns the clone. Called through the base class, it must still apply both conditions
  // of the original.
  std::unique_ptr<CharacterTest> copy(latin_letters.Clone());
  EXPECT_TRUE((*copy)('a'));
  EXPECT_FALSE((*copy)(0x3B1));
  std::unique_ptr<CharacterTest> kana(KanaScript.Clone());
  EXPECT_TRUE((*kana)(0xFF70));
}
