// The Japanese character tests over every UTF-16 unit: the property-based
// ones against Unicode's own data files (independent of ICU, which the code
// asks), the fixed lists against the lists the analyzer defines.
#include "qd_japanese_language_support.h"

#include "ucd_file.h"

#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using JLS = QD_JapaneseLanguageSupport;
using Units = std::bitset<65536>;

// The facts of every BMP unit that the definitions need, read once.
struct UnitFacts {
  // Units that the category file does not list stay "Cn", unassigned, so the tests that read the
  // first letter of a category have one to read.
  std::vector<std::string> category = std::vector<std::string>(65536, "Cn");
  // A set, because ScriptExtensions.txt can give a unit several scripts. A unit listed in neither
  // script file keeps an empty set and has no script.
  std::vector<std::set<std::string>> scripts = std::vector<std::set<std::string>>(65536);
  Units ideographic, whiteSpace, letterlike;
};

// Reads the data files on the first call and hands out the same object afterwards, so the tests
// share one parse. The order of the reads matters for the scripts: the extensions must come after
// Scripts.txt.
const UnitFacts& Facts() {
  static const UnitFacts facts = [] {
    UnitFacts f;
    // Calls `each` for the part of a record's range that lies below U+10000. Without the bound,
    // records for the higher planes would index past the end of the tables.
    auto clip = [](const qdtest::UcdRecord& r, const std::function<void(uint32_t)>& each) {
      for (uint32_t cp = r.first; cp <= r.last && cp < 65536; ++cp) each(cp);
    };
    qdtest::ForEachUcdRecord("extracted/DerivedGeneralCategory.txt", [&](const auto& r) {
      clip(r, [&](uint32_t cp) { f.category[cp] = r.fields[1]; });
    });
    // One pass picks out two properties; records of other properties are skipped.
    qdtest::ForEachUcdRecord("PropList.txt", [&](const auto& r) {
      if (r.fields[1] == "Ideographic") clip(r, [&](uint32_t cp) { f.ideographic.set(cp); });
      if (r.fields[1] == "White_Space") clip(r, [&](uint32_t cp) { f.whiteSpace.set(cp); });
    });
    // Scripts.txt names scripts in full, ScriptExtensions.txt by their
    // short aliases: keep the three that matter under their short names.
    const std::map<std::string, std::string> shortName = {
        {"Hiragana", "Hira"}, {"Katakana", "Kana"}, {"Latin", "Latn"}};
    qdtest::ForEachUcdRecord("Scripts.txt", [&](const auto& r) {
      // Scripts other than the three keep their full names, which does no harm as the definitions
      // below ask only for Hira, Kana and Latn.
      auto it = shortName.find(r.fields[1]);
      const std::string name = it == shortName.end() ? r.fields[1] : it->second;
      clip(r, [&](uint32_t cp) { f.scripts[cp] = {name}; });
    });
    // Replaces the set from Scripts.txt instead of adding to it. U+30FC shows why: its script is
    // Common, but its extensions are Hira and Kana, and only through them does it count as
    // katakana, as EdgeCases expects. Read in the other order, Common would overwrite them.
    qdtest::ForEachUcdRecord("ScriptExtensions.txt", [&](const auto& r) {
      std::istringstream words(r.fields[1]);
      std::set<std::string> set;
      // The scripts of a record are separated by spaces and already in short form.
      for (std::string w; words >> w;) set.insert(w);
      clip(r, [&](uint32_t cp) { f.scripts[cp] = set; });
    });
    // Taken by block and not by category, so that letters in the block, such as the Kelvin sign
    // U+212A, count as well.
    qdtest::ForEachUcdRecord("Blocks.txt", [&](const auto& r) {
      if (r.fields[1] == "Letterlike Symbols") clip(r, [&](uint32_t cp) { f.letterlike.set(cp); });
    });
    return f;
  }();
  return facts;
}

// Takes the short names Hira, Kana and Latn. The unit must be below 65536, as the index is not
// checked.
bool HasScript(uint32_t u, const char* script) { return Facts().scripts[u].count(script) != 0; }
// The first letter L covers Lu, Ll, Lt, Lm and Lo; Lm is what lets the prolonged sound mark U+30FC
// through.
bool IsLetterCategory(uint32_t u) { return Facts().category[u][0] == 'L'; }

// Both ends of a range belong to it. The 32-bit counter lets a range end at U+FFFF without
// wrapping round.
Units FromRanges(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
  Units out;
  for (auto [first, last] : ranges) {
    for (uint32_t u = first; u <= last; ++u) out.set(u);
  }
  return out;
}

// A unit listed twice is set once, so a repeated entry shows only as a smaller count.
Units FromList(std::initializer_list<uint32_t> units) {
  Units out;
  for (uint32_t u : units) out.set(u);
  return out;
}

// Compares a test with its definition over all 65,536 units and names the
// first few units where they differ.
void ExpectSameOverAllUnits(const char* name, bool (*test)(unsigned short),
                            const std::function<bool(uint32_t)>& definition) {
  SCOPED_TRACE(name);
  // Caps the messages at five, while `differences` goes on counting, so a badly wrong test gives a
  // few examples and the full total instead of thousands of lines.
  int reported = 0;
  unsigned differences = 0;
  // The counter must be wider than 16 bits: an unsigned short would wrap from 65535 to 0 and the
  // loop would not end.
  for (uint32_t u = 0; u < 65536; ++u) {
    const bool got = test(static_cast<unsigned short>(u));
    if (got == definition(u)) continue;
    ++differences;
    // ADD_FAILURE records the failure without leaving the function, so the sweep goes on.
    if (reported++ < 5) ADD_FAILURE() << std::hex << "U+" << u << ": test says " << got;
  }
  EXPECT_EQ(differences, 0u);
}

// Rebuilds each class from the Unicode facts and compares it over all units, so a unit wrongly
// taken in fails just like one left out.
TEST(JapaneseCharClasses, PropertyTestsFollowUnicodeData) {
  const UnitFacts& f = Facts();
  ExpectSameOverAllUnits("IsCJKIdeographicCharacter", JLS::IsCJKIdeographicCharacter,
                         [&](uint32_t u) { return f.ideographic[u]; });
  // Script alone is not enough: the combining voiced mark U+3099 is shared by hiragana and
  // katakana but is a mark, not a letter, and must stay out of both classes.
  ExpectSameOverAllUnits("IsHiraganaCharacter", JLS::IsHiraganaCharacter,
                         [&](uint32_t u) { return IsLetterCategory(u) && HasScript(u, "Hira"); });
  ExpectSameOverAllUnits("IsKatakanaCharacter", JLS::IsKatakanaCharacter,
                         [&](uint32_t u) { return IsLetterCategory(u) && HasScript(u, "Kana"); });
  ExpectSameOverAllUnits("IsLatinCharacter", JLS::IsLatinCharacter, [&](uint32_t u) {
    // Digits of both widths and the micro sign do not have the Latin script in the data, yet the
    // class takes them, so they are let in before the script is asked.
    if ((u >= '0' && u <= '9') || (u >= 0xFF10 && u <= 0xFF19) || u == 0xB5) return true;
    // Leaving out Nl keeps the Roman numerals from U+2160 on out of the class, although their
    // script is Latin. Unlike the kana classes, this one does not ask for a letter.
    return f.category[u] != "Nl" && HasScript(u, "Latn");
  });
  ExpectSameOverAllUnits("IsPunctuation", JLS::IsPunctuation,
                         [&](uint32_t u) { return f.category[u][0] == 'P'; });
  // All seven punctuation categories and three of the four symbol ones. Sk is absent, so a
  // modifier symbol such as '^' is not expected to pass.
  const std::set<std::string> punctOrSymbol = {"Pc", "Pd", "Ps", "Pe", "Pi",
                                               "Pf", "Po", "Sm", "Sc", "So"};
  ExpectSameOverAllUnits("IsPunctuationOrSymbol", JLS::IsPunctuationOrSymbol, [&](uint32_t u) {
    return f.letterlike[u] || punctOrSymbol.count(f.category[u]) != 0;
  });
  ExpectSameOverAllUnits("IsWhiteSpace", JLS::IsWhiteSpace,
                         [&](uint32_t u) { return f.whiteSpace[u]; });
}

// Pairs a character test with the complete set of units it must accept; it must reject whatever is
// not in `units`.
struct FixedSet {
  const char* name;
  bool (*test)(unsigned short);
  Units units;
};

// These classes are plain lists, so the expected sets are written out by hand. A change to one of
// the analyzer's lists has to be repeated here.
TEST(JapaneseCharClasses, FixedListsAreExactlyTheAnalyzersLists) {
  const Units smallHiragana = FromList({0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083,
                                        0x3085, 0x3087, 0x308E, 0x3095, 0x3096});
  // The first twelve are the small hiragana above moved up by 0x60, such as U+3041 to U+30A1. The
  // range adds the sixteen small phonetic extensions, which have no counterpart in that list.
  const Units smallKatakana = FromList({0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3,
                                        0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6}) |
                              FromRanges({{0x31F0, 0x31FF}});
  // The halfwidth katakana that can take a voiced mark: 3 single units, 15 from U+FF76 and 5 from
  // U+FF8A, 23 in all.
  const Units preVoiced =
      FromList({0xFF66, 0xFF73, 0xFF9C}) | FromRanges({{0xFF76, 0xFF84}, {0xFF8A, 0xFF8E}});
  const Units numeric =
      FromRanges({{'0', '9'}, {0xFF10, 0xFF19}}) |
      FromList({0x4E00, 0x4E03, 0x4E07, 0x4E09, 0x4E5D, 0x4E8C, 0x4E94, 0x4EBF, 0x4EDF, 0x4F0D,
                0x4F70, 0x5104, 0x5146, 0x516B, 0x516D, 0x5341, 0x5343, 0x53C2, 0x56DB, 0x58F1,
                0x5F10, 0x62FE, 0x634C, 0x67D2, 0x7396, 0x767E, 0x8086, 0x842C, 0x9678, 0x96F6});
  // Guards the list itself: 10 ASCII digits, 10 fullwidth digits and 30 kanji make 50. As a set
  // drops repeats, a kanji typed twice in place of another would give 49 and stop the test here.
  ASSERT_EQ(numeric.count(), 50u);
  // Some sets build on others: the units that cannot start a katakana word are the small ones plus
  // U+30F3 and U+30FC, and for hiragana the small ones plus U+3093. Ranges include both ends, so
  // {0x23, 0x23} followed by {0x25, 0x2F} leaves out just '$', 0x24.
  const FixedSet sets[] = {
      {"IsNewlineCharacter", JLS::IsNewlineCharacter, FromList({0x0A, 0x0D})},
      {"IsGreekCharacter", JLS::IsGreekCharacter, FromRanges({{0x370, 0x3FF}})},
      {"IsCyrillicCharacter", JLS::IsCyrillicCharacter, FromRanges({{0x400, 0x4FF}})},
      {"IsPrivateUseCharacter", JLS::IsPrivateUseCharacter, FromRanges({{0xE000, 0xF8FF}})},
      {"IsHighSurrogate", JLS::IsHighSurrogate, FromRanges({{0xD800, 0xDBFF}})},
      {"IsLowSurrogate", JLS::IsLowSurrogate, FromRanges({{0xDC00, 0xDFFF}})},
      {"IsSurrogatePairCharacter", JLS::IsSurrogatePairCharacter, FromRanges({{0xD800, 0xDFFF}})},
      {"IsMiddleDotCharacter", JLS::IsMiddleDotCharacter, FromList({0x30FB, 0xFF65, 0x00B7})},
      {"IsSmallHiraganaCharacter", JLS::IsSmallHiraganaCharacter, smallHiragana},
      {"IsSmallKatakanaCharacter", JLS::IsSmallKatakanaCharacter, smallKatakana},
      {"IsInvalidStartKatakanaCharacter", JLS::IsInvalidStartKatakanaCharacter,
       smallKatakana | FromList({0x30F3, 0x30FC})},
      {"IsInvalidStartHiraganaCharacter", JLS::IsInvalidStartHiraganaCharacter,
       smallHiragana | FromList({0x3093})},
      {"IsHalfwidthVoicedMark", JLS::IsHalfwidthVoicedMark, FromList({0xFF9E, 0xFF9F})},
      {"IsHalfwidthKatakanaPreVoicedMark", JLS::IsHalfwidthKatakanaPreVoicedMark, preVoiced},
      {"IsHalfwidthKatakanaPreSemiVoicedMark", JLS::IsHalfwidthKatakanaPreSemiVoicedMark,
       FromRanges({{0xFF8A, 0xFF8E}})},
      {"IsNumericCharacter", JLS::IsNumericCharacter, numeric},
      {"IsNumericJoinCharacter", JLS::IsNumericJoinCharacter,
       FromList({'%', ',', '.', '/', 0xFF05, 0xFF0C, 0xFF0E, 0xFF0F})},
      {"IsWordJoinCharacter", JLS::IsWordJoinCharacter,
       FromList({'&', '\'', '-', 0xB7, 0x2018, 0x2019, 0x30FB, 0xFF06, 0xFF07, 0xFF0D, 0xFF65})},
      {"IsAllowedInUserDictionaryCharacter", JLS::IsAllowedInUserDictionaryCharacter,
       FromRanges({{0x23, 0x23},     {0x25, 0x2F},     {0x40, 0x40},     {0x5F, 0x60},
                   {0x7E, 0x7E},     {0x370, 0x4FF},   {0x2010, 0x206F}, {0x2160, 0x216B},
                   {0x2170, 0x217B}, {0x2200, 0x22FF}, {0x2460, 0x24FF}, {0x25A0, 0x26FF},
                   {0x3003, 0x3007}, {0x3012, 0x3012}, {0x3020, 0x3020}, {0x3031, 0x3037},
                   {0x3099, 0x309C}, {0x3200, 0x32FF}, {0xE000, 0xF8FF}, {0xFF00, 0xFFEF}})},
  };
  for (const FixedSet& s : sets) {
    ExpectSameOverAllUnits(s.name, s.test, [&](uint32_t u) { return s.units[u]; });
  }
}

// Tries all 240 x 240 = 57,600 ordered pairs from U+FF00 to U+FFEF, so pairs in the wrong order
// and pairs of two marks are covered too.
TEST(JapaneseCharClasses, VoicedMarkPairsOverAllPairsOfTheHalfwidthBlock) {
  const Units preVoiced =
      FromList({0xFF66, 0xFF73, 0xFF9C}) | FromRanges({{0xFF76, 0xFF84}, {0xFF8A, 0xFF8E}});
  for (uint32_t a = 0xFF00; a <= 0xFFEF; ++a) {
    for (uint32_t b = 0xFF00; b <= 0xFFEF; ++b) {
      // The voiced mark U+FF9E goes with all 23 units, the semi-voiced U+FF9F only with the five
      // from U+FF8A to U+FF8E. So U+FF76 pairs with the first mark but not the second, while
      // U+FF8A pairs with both.
      const bool want =
          (b == 0xFF9E && preVoiced[a]) || (b == 0xFF9F && a >= 0xFF8A && a <= 0xFF8E);
      // ASSERT ends the test at the first wrong pair, which the message names in hex.
      ASSERT_EQ(JLS::IsValidHalfwidthKatakanaVoicedMarkPair(static_cast<unsigned short>(a),
                                                            static_cast<unsigned short>(b)),
                want)
          << std::hex << a << " " << b;
    }
  }
}

// Compares the lists as vectors, so their order counts as well as their contents.
TEST(JapaneseCharClasses, SeparatorListsAndKatakanaToHiragana) {
  // Each getter overwrites this with its own length, so a list is checked before the next one is
  // asked for.
  unsigned n = 0;
  const unsigned short* mandatory = JLS::GetMandatorySeparators(&n);
  EXPECT_EQ(std::vector<unsigned short>(mandatory, mandatory + n),
            (std::vector<unsigned short>{0x30FB, 0x00B7, 0xFF65}));
  const unsigned short* optional = JLS::GetOptionalSeparators(&n);
  EXPECT_EQ(std::vector<unsigned short>(optional, optional + n),
            (std::vector<unsigned short>{0x3000, 0x20, 0x0A, 0x0D, 0x09, 0xA0, 0x85, 0x2028}));
  // The full list is the 3 mandatory separators followed by the 8 optional ones, 11 in all.
  const unsigned short* all = JLS::GetAllSeparators(&n);
  EXPECT_EQ(std::vector<unsigned short>(all, all + n),
            (std::vector<unsigned short>{0x30FB, 0x00B7, 0xFF65, 0x3000, 0x20, 0x0A, 0x0D, 0x09,
                                         0xA0, 0x85, 0x2028}));
  for (uint32_t u = 0; u < 65536; ++u) {
    uint32_t want = u;
    // Hiragana lie 0x60 below their katakana: U+30A1 becomes U+3041 and U+30F3 becomes U+3093. The
    // iteration marks U+30FD and U+30FE shift too, while the rest, including U+30F4 to U+30F6, map
    // to themselves.
    if ((u >= 0x30A1 && u <= 0x30F3) || u == 0x30FD || u == 0x30FE) want = u - 0x60;
    ASSERT_EQ(JLS::KatakanaToHiragana(static_cast<unsigned short>(u)), want) << std::hex << u;
  }
}

// Fills twice on purpose, as a second call must leave the set as it was; several fixtures may call
// it in one process. The sweep over all units then finds extra separators as well as absent ones.
TEST(JapaneseCharClasses, SeparatorSetHoldsTheElevenOnceFilled) {
  JLS::FillSeparators();
  JLS::FillSeparators();
  unsigned n = 0;
  const unsigned short* all = JLS::GetAllSeparators(&n);
  const Units want = [&] {
    Units u;
    for (unsigned i = 0; i < n; ++i) u.set(all[i]);
    return u;
  }();
  ExpectSameOverAllUnits("IsSeparator", JLS::IsSeparator, [&](uint32_t u) { return want[u]; });
}

// Holds a result and not a function: `got` is worked out while the table is being built, so rows
// can mix tests that take different arguments.
struct EdgeCase {
  const char* what;
  bool got;
  bool want;
};

// Spells out single answers by hand, without the Unicode files, for units where classes overlap or
// part. U+3007, for instance, is ideographic and allowed in user words but not numeric, and '.'
// joins numbers but not words while '-' does the opposite.
TEST(JapaneseCharClasses, EdgeCases) {
  const EdgeCase cases[] = {
      {"U+30FC is katakana", JLS::IsKatakanaCharacter(0x30FC), true},
      {"U+30FC cannot start katakana", JLS::IsInvalidStartKatakanaCharacter(0x30FC), true},
      {"U+30FB is a middle dot", JLS::IsMiddleDotCharacter(0x30FB), true},
      {"U+30FB is a word joiner", JLS::IsWordJoinCharacter(0x30FB), true},
      {"U+30FB is not katakana", JLS::IsKatakanaCharacter(0x30FB), false},
      {"U+2160 is not Latin", JLS::IsLatinCharacter(0x2160), false},
      {"U+2160 is allowed in user words", JLS::IsAllowedInUserDictionaryCharacter(0x2160), true},
      {"U+00B5 is Latin", JLS::IsLatinCharacter(0xB5), true},
      {"U+FF10 is numeric", JLS::IsNumericCharacter(0xFF10), true},
      {"U+FF10 is Latin", JLS::IsLatinCharacter(0xFF10), true},
      {"'.' joins numbers", JLS::IsNumericJoinCharacter('.'), true},
      {"'.' does not join words", JLS::IsWordJoinCharacter('.'), false},
      {"'-' does not join numbers", JLS::IsNumericJoinCharacter('-'), false},
      {"'-' joins words", JLS::IsWordJoinCharacter('-'), true},
      {"U+4E00 is numeric", JLS::IsNumericCharacter(0x4E00), true},
      {"U+4E00 is ideographic", JLS::IsCJKIdeographicCharacter(0x4E00), true},
      {"U+3007 is ideographic", JLS::IsCJKIdeographicCharacter(0x3007), true},
      {"U+3007 is not numeric", JLS::IsNumericCharacter(0x3007), false},
      {"U+3007 is allowed in user words", JLS::IsAllowedInUserDictionaryCharacter(0x3007), true},
      {"U+FF76 U+FF9E", JLS::IsValidHalfwidthKatakanaVoicedMarkPair(0xFF76, 0xFF9E), true},
      {"U+FF71 U+FF9E", JLS::IsValidHalfwidthKatakanaVoicedMarkPair(0xFF71, 0xFF9E), false},
      {"U+FF8A U+FF9F", JLS::IsValidHalfwidthKatakanaVoicedMarkPair(0xFF8A, 0xFF9F), true},
      {"U+FF76 U+FF9F", JLS::IsValidHalfwidthKatakanaVoicedMarkPair(0xFF76, 0xFF9F), false},
      {"U+30F4 maps to itself", JLS::KatakanaToHiragana(0x30F4) == 0x30F4, true},
      {"U+30F3 maps to U+3093", JLS::KatakanaToHiragana(0x30F3) == 0x3093, true},
      {"Cc is control", JLS::GetControlCharacters()(0x1F), true},
      {"space is not control", JLS::GetControlCharacters()(0x20), false},
      {"U+30FC is kana", JLS::GetKanaCharacters()(0x30FC), true},
      {"U+3042 is kana", JLS::GetKanaCharacters()(0x3042), true},
      {"U+4E00 is not kana", JLS::GetKanaCharacters()(0x4E00), false},
  };
  // EXPECT lets the remaining rows run after a failure, and `what` tells which row it was.
  for (const EdgeCase& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

} // namespace
