// Character classes, property classes, character names and case variants,
// checked against the Unicode data files (read here independently of the
// table generator) and against ICU.
#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "regex/case_map.h"
#include "regex/char_classes.h"
#include "regex/char_names.h"
#include "regex/unicode_tables.h"
#include "regex/test_compiler.h"
#include "regex/ucd_data.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;
using regex_test::ucd;
using regex_test::units;

namespace {

// Asks the regex compiler for the members of its classes, its character names and its case
// variants, and compares the answers with sets worked out separately for the 16-bit range. For
// classes, lookup_class runs one lookup and from_predicate builds the wanted set in the same form,
// a flag per code point, so the two compare directly and differences describes a mismatch.
// Versions are written as major * 10 + minor, so 4.1 is 41, and POSIX classes, property classes
// and case variants are each held to their own version. Tests that read the Unicode data use the
// CharClassesTest fixture, which loads it first.
constexpr int kPosixVersion = 31;    // Unicode 3.1
constexpr int kPropertyVersion = 41; // Unicode 4.1.0
constexpr int kCaseVersion = 40;     // Unicode 4.0

struct ClassResult {
  std::vector<bool> set;
  int err;
};

// Each lookup gets a compiler of its own, so an error left by one name cannot affect the next. The
// name is passed as a start and an end pointer, which lets an empty name be tried too. Callers
// check err before they rely on the set.
ClassResult lookup_class(const std::u16string& name, bool icase = false) {
  TestCompiler t;
  regex_test::Units u = units(name);
  RegCharVec* cv = cclass(&t.v, u.data(), u.data() + u.size(), icase);
  return {regex_test::members(cv), t.v.err};
}

// Describes where two sets differ (at most a few code points).
std::string differences(const std::vector<bool>& got, const std::vector<bool>& want) {
  std::string out;
  int shown = 0;
  // Stops after eight differences, and returns an empty string when the sets are equal.
  for (unsigned cp = 0; cp < 0x10000 && shown < 8; cp++) {
    if (got[cp] != want[cp]) {
      // The longest entry, "missing U+FFFF ", takes 15 characters and a terminator, so 32 bytes
      // are enough.
      char buf[32];
      std::snprintf(buf, sizeof buf, "%s U+%04X ", got[cp] ? "extra" : "missing", cp);
      out += buf;
      shown++;
    }
  }
  return out;
}

std::vector<bool> from_predicate(const std::function<bool(unsigned)>& in) {
  std::vector<bool> set(0x10000);
  // The counter is wider than 16 bits on purpose: a 16-bit one would wrap at 0xFFFF and never
  // reach the end.
  for (unsigned cp = 0; cp < 0x10000; cp++) set[cp] = in(cp);
  return set;
}

// Widens each byte by itself, which is right for ASCII only; class names and table names meet
// that.
std::u16string u16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class CharClassesTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so missing data shows up as one set-up
  // error and not as thousands of differences.
  void SetUp() override { ASSERT_NO_THROW(ucd()); }
};

// Every POSIX class against its definition over the Unicode 3.1 repertoire.
TEST_F(CharClassesTest, PosixClassesMatchUnicodeData) {
  const auto& d = ucd();
  // The data may describe characters newer than the class tables, so the version is checked as
  // well as the category. Cn marks code points without an assigned character.
  auto assigned = [&](unsigned cp) { return d.existed(cp, kPosixVersion) && d.gc[cp] != "Cn"; };
  auto gc_in = [&](unsigned cp, std::initializer_list<const char*> cats) {
    if (!assigned(cp)) return false;
    for (const char* cat : cats) {
      if (d.gc[cp] == cat) return true;
    }
    return false;
  };
  auto alpha = [&](unsigned cp) { return gc_in(cp, {"Lu", "Ll", "Lt", "Lm", "Lo"}); };
  auto digit = [&](unsigned cp) { return gc_in(cp, {"Nd"}); };
  // Only U+0020 is taken out as a space. Other space separators, such as U+3000, count as graph.
  auto graph = [&](unsigned cp) {
    return assigned(cp) && !gc_in(cp, {"Cc", "Cf", "Cs", "Co"}) && cp != 0x20;
  };
  // The space class is fixed rather than derived: it leaves out NEL (U+0085,
  // a control) and keeps U+200B, a space separator until Unicode 4.0.1.
  auto space = [&](unsigned cp) {
    return (d.white_space[cp] && d.existed(cp, kPosixVersion) && cp != 0x85) || cp == 0x200B;
  };
  struct Case {
    const char* name;
    std::function<bool(unsigned)> in;
  } cases[] = {
      {"alpha", alpha},
      {"digit", digit},
      {"alnum", [&](unsigned cp) { return alpha(cp) || digit(cp); }},
      {"lower", [&](unsigned cp) { return gc_in(cp, {"Ll"}); }},
      {"upper", [&](unsigned cp) { return gc_in(cp, {"Lu"}); }},
      {"punct",
       [&](unsigned cp) {
         // Symbol categories are not listed, so '+' (Sm) and '$' (Sc) are not punct, although C's
         // ispunct accepts them.
         return gc_in(cp, {"Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po"});
       }},
      {"graph", graph},
      {"print", [&](unsigned cp) { return graph(cp) || cp == 0x20; }},
      {"cntrl", [&](unsigned cp) { return d.gc[cp] == "Cc"; }},
      {"ascii", [&](unsigned cp) { return cp < 0x80; }},
      {"xdigit", [&](unsigned cp) { return bool(d.ascii_hex[cp]); }},
      {"blank", [&](unsigned cp) { return cp == 0x09 || cp == 0x20; }},
      {"space", space},
  };
  // Ties the 13 cases to the size of the class table, so a class added there without a definition
  // here fails.
  ASSERT_EQ(sizeof(cases) / sizeof(cases[0]), size_t(classNamesSize));
  for (const Case& c : cases) {
    ClassResult got = lookup_class(u16(c.name));
    ASSERT_EQ(got.err, 0) << c.name;
    std::vector<bool> want = from_predicate(c.in);
    EXPECT_TRUE(got.set == want) << c.name << ": " << differences(got.set, want);
  }
}

// The property classes against UnicodeData.txt and Scripts.txt at 4.1.0.
TEST_F(CharClassesTest, PropertyClassesMatchUnicodeData) {
  const auto& d = ucd();
  ASSERT_EQ(PropertiesTableSize, 80);
  std::set<std::string> scripts_in_data;
  // Collects the scripts with at least one assigned character at this version. The final
  // comparison works both ways: a script without a class fails, and so does a class whose script
  // is absent.
  for (unsigned cp = 0; cp < 0x10000; cp++) {
    if (d.existed(cp, kPropertyVersion) && d.gc[cp] != "Cn" && !d.script[cp].empty()) {
      scripts_in_data.insert(d.script[cp]);
    }
  }
  std::set<std::string> scripts_in_table;
  for (int i = 0; i < PropertiesTableSize; i++) {
    std::string name = PropertiesTable[i].name;
    // The position in the table decides what a name means: the first 29 entries are general
    // categories, the other 51 are scripts. Moving an entry across that border would compare it
    // with the wrong property.
    bool is_category = i < 29;
    if (!is_category) scripts_in_table.insert(name);
    ClassResult got = lookup_class(u16(name));
    ASSERT_EQ(got.err, 0) << name;
    std::vector<bool> want = from_predicate([&](unsigned cp) {
      if (!d.existed(cp, kPropertyVersion) || d.gc[cp] == "Cn") return false;
      return is_category ? d.gc[cp] == name : d.script[cp] == name;
    });
    EXPECT_TRUE(got.set == want) << name << ": " << differences(got.set, want);
  }
  EXPECT_EQ(scripts_in_table, scripts_in_data) << "every script of the repertoire has a class";
}

// The same classes against ICU's own data (age, category and script).
TEST_F(CharClassesTest, PropertyClassesMatchIcu) {
  auto existed = [](unsigned cp) {
    UVersionInfo age;
    u_charAge(static_cast<UChar32>(cp), age);
    // ICU reports age 0.0 for an unassigned code point, which would pass the version limit, so the
    // type has to be checked too.
    return age[0] * 10 + age[1] <= kPropertyVersion &&
           u_charType(static_cast<UChar32>(cp)) != U_UNASSIGNED;
  };
  for (int i = 0; i < PropertiesTableSize; i++) {
    std::string name = PropertiesTable[i].name;
    bool is_category = i < 29;
    std::vector<bool> want = from_predicate([&](unsigned cp) {
      if (!existed(cp)) return false;
      if (is_category) {
        // The table uses short category names such as "Lu" but long script names such as
        // "New_Tai_Lue", hence the short form here and uscript_getName below.
        const char* gc = u_getPropertyValueName(UCHAR_GENERAL_CATEGORY, u_charType(UChar32(cp)),
                                                U_SHORT_PROPERTY_NAME);
        return gc != nullptr && name == gc;
      }
      // Reset for every character, because ICU functions return at once when the status already
      // holds a failure.
      UErrorCode status = U_ZERO_ERROR;
      UScriptCode script = uscript_getScript(UChar32(cp), &status);
      return U_SUCCESS(status) && name == uscript_getName(script);
    });
    EXPECT_TRUE(lookup_class(u16(name)).set == want) << name;
  }
}

// The behaviours a user relies on, including the mended POSIX classes:
// graph holds every printing character but the space, print adds the space,
// alpha holds no noncharacter.
TEST_F(CharClassesTest, ClassMembership) {
  // The icase rows show that ignoring case widens lower and upper, so lower then takes in 'A', but
  // leaves the category class Ll as it is.
  struct Case {
    const char* name;
    bool icase;
    unsigned cp;
    bool member;
  } cases[] = {
      {"Lu", false, 0x0041, true},     {"Lu", false, 0x0391, true},
      {"Lu", false, 0x0061, false},    {"Han", false, 0x4E00, true},
      {"Han", false, 0x3007, true},    {"New_Tai_Lue", false, 0x1980, true},
      {"alpha", false, 0xFFFE, false}, {"alpha", false, 0x00E9, true},
      {"graph", false, 0x0120, true},  {"graph", false, 0x0121, true},
      {"graph", false, 0xFF20, true},  {"graph", false, 0x0020, false},
      {"graph", false, 0x3000, true},  {"graph", false, 0xFFFE, false},
      {"graph", false, 0xFFFF, false}, {"print", false, 0x0020, true},
      {"print", false, 0x0041, true},  {"print", false, 0x0009, false},
      {"lower", true, 0x0041, true},   {"upper", true, 0x0061, true},
      {"Ll", true, 0x0041, false},     {"lower", false, 0x0041, false},
      {"digit", false, 0x0BE6, false}, // a digit only since Unicode 4.1
      {"space", false, 0x200B, true},  {"cntrl", false, 0x0085, true},
  };
  for (const Case& c : cases) {
    ClassResult got = lookup_class(u16(c.name), c.icase);
    ASSERT_EQ(got.err, 0) << c.name;
    EXPECT_EQ(got.set[c.cp], c.member)
        << c.name << (c.icase ? " (icase)" : "") << " U+" << std::hex << c.cp;
  }
}

// Names must match exactly, including case and blanks, so "lu", "Alpha" and "alpha " all fail.
TEST(CharClassNames, UnknownOrEmptyNamesAreErrors) {
  for (const char* name : {"lu", "foo", "", "Alpha", "alpha ", "Unknown", "Zzzz"}) {
    ClassResult got = lookup_class(u16(name));
    EXPECT_EQ(got.err, REG_ECTYPE) << '"' << name << '"';
  }
  // A unit that is not ASCII never matches a name character, even when its
  // low byte would.
  ClassResult got = lookup_class(u"\u0141u");
  EXPECT_EQ(got.err, REG_ECTYPE);
}

// Character names: every name is the character's Unicode name, one of its
// aliases, or one of the traditional POSIX names listed here.
TEST_F(CharClassesTest, CharacterNamesAgreeWithUnicodeNames) {
  const auto& d = ucd();
  const std::set<std::string> posix_only = {
      "IS1",    "IS2",   "IS3",       "IS4",        "newline",    "vertical-tab", "hyphen",
      "period", "slash", "backslash", "circumflex", "underscore", "left-brace",   "right-brace",
  };
  // Makes table names comparable with Unicode names: "hyphen-minus" and "HYPHEN-MINUS" both become
  // "hyphen minus". The cast matters because tolower is undefined for negative char values.
  auto fold = [](std::string s) {
    for (char& ch : s) ch = ch == '-' ? ' ' : char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
  };
  // There are more entries than named characters, since one character may have several names; '-'
  // is both hyphen and hyphen-minus.
  ASSERT_EQ(cnamesSize, 95);
  std::set<unsigned> named;
  for (int i = 0; i < cnamesSize; i++) {
    const RegCharName& entry = cnames[i];
    named.insert(entry.code);
    std::string name = fold(entry.name);
    // The "digit " prefix lets a short name such as "zero" match DIGIT ZERO. Control characters
    // have no proper name in UnicodeData.txt, so theirs have to come from the aliases or the POSIX
    // list.
    bool known = posix_only.count(entry.name) != 0 || name == fold(d.name[entry.code]) ||
                 "digit " + name == fold(d.name[entry.code]);
    auto range = d.aliases.equal_range(entry.code);
    for (auto it = range.first; it != range.second; ++it) known = known || name == fold(it->second);
    EXPECT_TRUE(known) << entry.name << " for U+" << std::hex << entry.code;
  }
  // Every ASCII character but the letters has a name.
  for (unsigned c = 0; c < 0x80; c++) {
    // Checks both directions: a letter with a name fails as well as a non-letter without one.
    EXPECT_EQ(named.count(c) == 1, !std::isalpha(int(c))) << std::hex << c;
  }
}

TEST(CharacterElements, NamesAndSingleUnits) {
  struct Case {
    std::u16string text;
    int code; // -1: REG_ECOLLATE
  } cases[] = {
      {u"hyphen", '-'}, {u"-", '-'},    {u"Hyphen", -1}, {u"space", ' '},
      {u"nosuch", -1},  {u"", -1},      {u"x", 'x'},     {u"\u00e9", 0xE9},
      {u"NUL", 0},      {u"DEL", 0x7F}, {u"alert", 7},   {u"hyphen-minus", '-'},
  };
  for (const Case& c : cases) {
    TestCompiler t;
    // The length decides the flag expected at the end: a failed name such as "nosuch" still counts
    // as a locale construct, while empty text does not.
    regex_test::Units u = units(c.text);
    unsigned short got = element(&t.v, u.data(), u.data() + u.size());
    // The returned code cannot signal failure, because NUL rightly gives 0; only err tells the two
    // apart.
    if (c.code < 0) {
      EXPECT_EQ(t.v.err, REG_ECOLLATE);
    } else {
      EXPECT_EQ(t.v.err, 0);
      EXPECT_EQ(got, c.code);
    }
    // Names are locale constructs; a single unit is not.
    EXPECT_EQ((t.re.re_props & REG_INFO_LOCALE) != 0, u.size() > 1);
  }
}

// Case variants against UnicodeData.txt at 4.0 (both ends of a mapping must
// exist at that version) and, independently, against ICU.
TEST_F(CharClassesTest, CaseVariantsMatchUnicodeDataAndIcu) {
  const auto& d = ucd();
  // Builds the wanted variants of c from c itself and its direct lower and upper mappings, taken
  // from ICU or from the data files. Mappings are not followed further, so the Kelvin sign gives
  // 'k' but not 'K'.
  auto expected = [&](unsigned c, bool from_icu) {
    std::set<unsigned> want = {c};
    // ASCII goes through the C library and needs no version check. The set absorbs the repeat when
    // c already has that case.
    if (c < 128) {
      want.insert(unsigned(std::tolower(int(c))));
      want.insert(unsigned(std::toupper(int(c))));
      return want;
    }
    auto age_ok = [&](unsigned cp) {
      if (!from_icu) return d.existed(cp, kCaseVersion);
      UVersionInfo age;
      u_charAge(UChar32(cp), age);
      return u_charType(UChar32(cp)) != U_UNASSIGNED && age[0] * 10 + age[1] <= kCaseVersion;
    };
    // A zero in the data means that there is no mapping, so the character stands for itself.
    unsigned lc = from_icu ? unsigned(u_tolower(UChar32(c))) : (d.lower[c] ? d.lower[c] : c);
    unsigned uc = from_icu ? unsigned(u_toupper(UChar32(c))) : (d.upper[c] ? d.upper[c] : c);
    // Both ends must exist at 4.0 and fit in 16 bits. For U+10D0 the upper-case partner came
    // later, so only the character itself remains.
    if (age_ok(c) && lc < 0x10000 && age_ok(lc)) want.insert(lc);
    if (age_ok(c) && uc < 0x10000 && age_ok(uc)) want.insert(uc);
    return want;
  };
  int checked = 0;
  for (unsigned c = 0; c < 0x10000; c++) {
    TestCompiler t;
    RegCharVec* cv = allcases(&t.v, static_cast<unsigned short>(c));
    ASSERT_NE(cv, nullptr);
    // Building a set hides repeats, so the next check compares its size with the raw count to find
    // them.
    std::set<unsigned> got(cv->chrs, cv->chrs + cv->nchrs);
    ASSERT_EQ(size_t(cv->nchrs), got.size()) << "no duplicates, U+" << std::hex << c;
    ASSERT_EQ(got, expected(c, false)) << "UCD, U+" << std::hex << c;
    ASSERT_EQ(got, expected(c, true)) << "ICU, U+" << std::hex << c;
    checked += got.size() > 1;
  }
  // Guards against a comparison that passes only because neither side holds any mappings.
  EXPECT_GT(checked, 1000);
}

TEST(CaseVariants, TitleCaseAndOneWayMappings) {
  // U+01C5 is a title-case letter whose lower and upper forms both differ from it, hence three
  // variants. The relation need not be symmetric: U+212A lists 'k', but 'k' does not list U+212A.
  struct Case {
    unsigned short c;
    std::set<unsigned> variants;
  } cases[] = {
      {0x01C5, {0x01C4, 0x01C5, 0x01C6}},
      {'k', {'k', 'K'}},       // not the Kelvin sign
      {0x212A, {0x212A, 'k'}}, // the Kelvin sign lower-cases to 'k'
      {0x0130, {0x0130, 'i'}},
      {0x00DF, {0x00DF}}, // no simple upper case
      {0x10D0, {0x10D0}}, // Mtavruli came after Unicode 4.0
      {'7', {'7'}},
  };
  for (const Case& c : cases) {
    TestCompiler t;
    RegCharVec* cv = allcases(&t.v, c.c);
    ASSERT_NE(cv, nullptr);
    EXPECT_EQ(std::set<unsigned>(cv->chrs, cv->chrs + cv->nchrs), c.variants) << std::hex << c.c;
  }
}

} // namespace
