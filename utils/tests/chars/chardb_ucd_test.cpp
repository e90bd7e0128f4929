// Walks every code point and compares the character database with the
// Unicode Character Database files, read here directly. The database answers
// as of Unicode 4.0.1, so code points assigned later must answer as
// unassigned. The known differences are listed below with their reasons.
#include "qd_xunicode_character.h"

#include "chars/ucd_reference.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Char = qd_xunicode_character;

// These four tables turn an enum value into the short name used by the data files, with the value
// as index. Their order must therefore follow the enums exactly: Cn is entry 29. A value inserted
// in an enum without its name here shifts the later names and makes the tests report mismatches.
const char* const kCategories[] = {"Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl",
                                   "No", "Pc", "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc",
                                   "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Co", "Cs", "Cn"};
const char* const kWidths[] = {"N", "F", "H", "W", "Na", "A"};
const char* const kBidi[] = {"L",  "LRE", "LRO", "R",   "AL", "RLE", "RLO", "PDF", "EN", "ES",
                             "ET", "AN",  "CS",  "NSM", "BN", "B",   "S",   "WS",  "ON"};
const char* const kLineBreaks[] = {"BK", "CR", "LF", "CM", "SG", "ZW", "IN", "GL", "CB", "SP", "BA",
                                   "BB", "B2", "HY", "NS", "OP", "CL", "QU", "EX", "ID", "NU", "IS",
                                   "SY", "AL", "PR", "PO", "SA", "AI", "NL", "WJ", "XX"};

// Known difference: line-break classes that the data files have split off
// since 4.0 are answered with the 4.0 class that held their characters.
const struct {
  // A class named in the first column is replaced by the one in the second before the comparison.
  // No replacement is itself listed in the first column, so the order of the rows has no effect
  // and a single pass is enough.
  const char* since;
  const char* before;
} kLineBreakSplits[] = {
    {"CP", "CL"},                              // closing parenthesis and bracket (5.2)
    {"HL", "AL"},                              // Hebrew letters (6.1)
    {"CJ", "NS"},                              // small kana (6.1)
    {"H2", "ID"},  {"H3", "ID"},               // Hangul syllables (4.1)
    {"JL", "ID"},  {"JV", "ID"}, {"JT", "ID"}, // conjoining jamo (4.1)
    {"ZWJ", "CM"},                             // zero width joiner (9.0)
    {"EB", "ID"},  {"EM", "ID"},               // emoji bases and modifiers (9.0)
    {"RI", "AL"},                              // regional indicators (6.1)
};

// Pads to at least four digits, so 0x41 prints as U+0041, and lets larger values grow. The longest
// result, U+FFFFFFFF, takes 11 bytes with its terminator and fits the buffer.
std::string Hex(std::uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", cp);
  return buf;
}

// Decides for the whole test file which code points count as existing. Expectations taken from
// newer data files must pass through it, or characters added after the database's version would be
// reported as errors.
bool Assigned(std::uint32_t cp) { return ucd::AssignedBy(cp, ucd::kDatabaseAge); }

// Code points above the Unicode range answer with the defaults.
const std::uint32_t kBeyond[] = {0x110000, 0x1FFFFF, 0x10FFFF0, 0x7FFFFFFF, 0xFFFFFFFF};

// Both properties come from the same UnicodeData.txt record, so one walk checks them together and
// a mismatch in either reports both.
TEST(CharDbUcd, GeneralCategoryAndBidiClassOfEveryCodePoint) {
  int failures = 0;
  // The walk stops once 20 failures are recorded, because one shifted table could otherwise
  // produce a message for a great part of the code space.
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    // A null pointer covers two cases, a code point too new for the database and one without a
    // record. Both expect the defaults Cn and L.
    const ucd::Character* c = Assigned(cp) ? ucd::Find(cp) : nullptr;
    const std::string category = c ? c->category : "Cn";
    const std::string bidi = c ? c->bidi : "L";
    // The expected side is a std::string, so this compares the text of the names and not the
    // addresses of the table entries.
    if (kCategories[Char::GetCharacterCategory(cp)] != category ||
        kBidi[Char::GetBidirectionalCategory(cp)] != bidi) {
      ADD_FAILURE() << Hex(cp) << ": category " << kCategories[Char::GetCharacterCategory(cp)]
                    << " expected " << category << ", bidi "
                    << kBidi[Char::GetBidirectionalCategory(cp)] << " expected " << bidi;
      ++failures;
    }
  }
  // These values lie outside the walk above, so they are checked separately, and they are reached
  // even if the walk stopped early.
  for (std::uint32_t cp : kBeyond) {
    EXPECT_EQ(Char::GetCharacterCategory(cp), qd_xcc_Cn) << Hex(cp);
    EXPECT_EQ(Char::GetBidirectionalCategory(cp), qd_xbc_L) << Hex(cp);
  }
}

TEST(CharDbUcd, EastAsianWidthOfEveryCodePoint) {
  const auto& widths = ucd::ValueFile::Get("EastAsianWidth.txt");
  int failures = 0;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    const std::string& listed = widths[cp];
    // N is the answer for two kinds of code point: those that are too new, whatever the file lists
    // for them, and those the file leaves out, which read as an empty string.
    const std::string expected = Assigned(cp) && !listed.empty() ? listed : "N";
    if (kWidths[Char::GetCharacterWidth(cp)] != expected) {
      ADD_FAILURE() << Hex(cp) << ": width " << kWidths[Char::GetCharacterWidth(cp)] << " expected "
                    << expected;
      ++failures;
    }
  }
  for (std::uint32_t cp : kBeyond) EXPECT_EQ(Char::GetCharacterWidth(cp), qd_xcw_N) << Hex(cp);
}

// Starts from XX, takes the file's class where the code point is assigned and listed, and then
// maps classes that are newer than the database back to older ones. A Hangul syllable listed as H2
// is thus expected to answer ID.
TEST(CharDbUcd, LineBreakOfEveryCodePoint) {
  const auto& line_breaks = ucd::ValueFile::Get("LineBreak.txt");
  int failures = 0;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    std::string expected = "XX";
    if (Assigned(cp) && !line_breaks[cp].empty()) { // noncharacters are not listed
      expected = line_breaks[cp];
      for (const auto& split : kLineBreakSplits) {
        if (expected == split.since) expected = split.before;
      }
    }
    if (kLineBreaks[Char::GetLineBreak(cp)] != expected) {
      ADD_FAILURE() << Hex(cp) << ": line break " << kLineBreaks[Char::GetLineBreak(cp)]
                    << " expected " << expected;
      ++failures;
    }
  }
  for (std::uint32_t cp : kBeyond) EXPECT_EQ(Char::GetLineBreak(cp), qd_xlb_XX) << Hex(cp);
}

// Expects the partner from the mirror data, or the code point itself where there is no usable
// pair. GetMirror therefore has no separate value for a missing mirror.
TEST(CharDbUcd, MirrorOfEveryCodePoint) {
  const auto& mirrors = ucd::Mirrors();
  int failures = 0;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    const auto it = mirrors.find(cp);
    // Both ends must be assigned. If the partner was added in a later version, the older character
    // has nothing to mirror to yet and must answer with itself.
    const bool pair = it != mirrors.end() && Assigned(cp) && Assigned(it->second);
    const std::uint32_t expected = pair ? it->second : cp;
    if (Char::GetMirror(cp) != expected) {
      ADD_FAILURE() << Hex(cp) << ": mirror " << Hex(Char::GetMirror(cp)) << " expected "
                    << Hex(expected);
      ++failures;
    }
  }
  // The largest 32-bit value must also come back unchanged instead of being used as an index.
  EXPECT_EQ(Char::GetMirror(0xFFFFFFFF), 0xFFFFFFFFu);
}

TEST(CharDbUcd, ExtendedPropertiesOfEveryCodePoint) {
  // Names as the property lists spell them, by qd_xextended_unicode_property.
  const char* const kNames[qd_xeup_Count] = {"ASCII_Hex_Digit",
                                             "Bidi_Control",
                                             "Dash",
                                             "Deprecated",
                                             "Diacritic",
                                             "Extender",
                                             "Grapheme_Link",
                                             "Hex_Digit",
                                             "Hyphen",
                                             "IDS_Binary_Operator",
                                             "IDS_Trinary_Operator",
                                             "Ideographic",
                                             "Join_Control",
                                             "Logical_Order_Exception",
                                             "Bidi_Mirrored",
                                             "Noncharacter_Code_Point",
                                             "Quotation_Mark",
                                             "Radical",
                                             "Soft_Dotted",
                                             "Terminal_Punctuation",
                                             "Unified_Ideograph",
                                             "Sentence_Terminal",
                                             "Variation_Selector",
                                             "White_Space"};
  // Bidi_Mirrored comes from UnicodeData.txt, Grapheme_Link from the
  // derived core properties, the others from the property list.
  const std::vector<bool>* lists[qd_xeup_Count] = {};
  // Looks up every list once before the walk, so that the inner loop just indexes them. The
  // addresses are kept, so ucd::Property has to return references that stay valid until the test
  // ends.
  for (int p = 0; p < qd_xeup_Count; ++p) {
    // The slot for Bidi_Mirrored stays null. The walk has to branch on this property before it
    // dereferences a list.
    if (p == qd_xeup_Bidi_Mirrored) continue;
    lists[p] = &ucd::Property(
        p == qd_xeup_Grapheme_Link ? "DerivedCoreProperties.txt" : "PropList.txt", kNames[p]);
  }
  int failures = 0;
  // The limit is tested between code points, not between properties. With 19 failures recorded,
  // one more code point can add 24 for its properties and one for IsMirrored, so the count can
  // reach 44.
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    const bool assigned = Assigned(cp);
    for (int p = 0; p < qd_xeup_Count; ++p) {
      bool expected = false;
      if (assigned) {
        if (p == qd_xeup_Bidi_Mirrored) {
          // The record has to be tested first, since an assigned code point may still have none;
          // it then counts as not mirrored.
          expected = ucd::Find(cp) != nullptr && ucd::Find(cp)->mirrored;
        } else {
          expected = (*lists[p])[cp];
        }
      }
      const auto property = static_cast<qd_xextended_unicode_property>(p);
      if (Char::HasExtendedProperty(cp, property) != expected) {
        ADD_FAILURE() << Hex(cp) << ": " << kNames[p] << " expected " << expected;
        ++failures;
      }
    }
    // The shortcut and the general property query must agree for every code point walked, whatever
    // the data file says, so this check stands outside the loop over the properties.
    if (Char::IsMirrored(cp) != Char::HasExtendedProperty(cp, qd_xeup_Bidi_Mirrored)) {
      ADD_FAILURE() << Hex(cp) << ": IsMirrored";
      ++failures;
    }
  }
  // No property may be set above the Unicode range, and that includes Noncharacter_Code_Point.
  for (std::uint32_t cp : kBeyond) {
    for (int p = 0; p < qd_xeup_Count; ++p)
      EXPECT_FALSE(Char::HasExtendedProperty(cp, static_cast<qd_xextended_unicode_property>(p)))
          << Hex(cp);
  }
}

// Compares the three number fields of UnicodeData.txt, where an empty field means no value and is
// expected as -1.
TEST(CharDbUcd, DigitAndNumericValuesOfEveryCodePoint) {
  int failures = 0;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    // The database gives numbers for the BMP alone, so a digit above U+FFFF, such as U+1D7CE, is
    // expected to answer -1 although its record has values.
    const ucd::Character* c = cp <= 0xFFFF && Assigned(cp) ? ucd::Find(cp) : nullptr;
    const int decimal = c && !c->decimal.empty() ? std::stoi(c->decimal) : -1;
    const int digit = c && !c->digit.empty() ? std::stoi(c->digit) : -1;
    // This field can hold a fraction such as 1/2, which std::stoi would cut off at the slash, so
    // it has a parser of its own.
    const float numeric = c && !c->numeric.empty() ? ucd::ParseNumeric(c->numeric) : -1.0f;
    if (Char::DecimalDigitValue(cp) != decimal || Char::DigitValue(cp) != digit ||
        Char::NumericValue(cp) != numeric) {
      // The casts make the digits print as numbers even if the functions return a character-sized
      // type.
      ADD_FAILURE() << Hex(cp) << ": decimal " << int(Char::DecimalDigitValue(cp)) << "/" << decimal
                    << " digit " << int(Char::DigitValue(cp)) << "/" << digit << " numeric "
                    << Char::NumericValue(cp) << "/" << numeric;
      ++failures;
    }
  }
  for (std::uint32_t cp : kBeyond) {
    EXPECT_EQ(Char::DecimalDigitValue(cp), -1);
    EXPECT_EQ(Char::NumericValue(cp), -1.0f);
  }
}

// The script systems are this library's own (whole blocks take the script
// of their letters), so Scripts.txt is only checked where it names one of
// the scripts the table knows. Known differences:
const struct {
  // Both ends of a range are included. The ranges do not overlap, so at most one row applies to a
  // code point.
  std::uint32_t first, last;
  qd_xscript_system ours;
  const char* why;
} kScriptDifferences[] = {
    {0x02EA, 0x02EB, qd_xss_Spacing, "Bopomofo tone marks among the spacing modifier letters"},
    {0x0485, 0x0486, qd_xss_Cyrillic, "combining marks inside the Cyrillic block"},
    {0x0951, 0x0954, qd_xss_Devanagari, "combining marks inside the Devanagari block"},
    {0x2180, 0x2183, qd_xss_None, "Roman numerals after U+217F, outside the Latin ranges"},
    {0x302E, 0x302F, qd_xss_Inherited, "Hangul tone marks among the ideographic combining marks"},
    {0x32D0, 0x32FE, qd_xss_Han, "circled katakana in the enclosed CJK block"},
    {0x3300, 0x3357, qd_xss_Han, "squared katakana words in the CJK compatibility block"},
};

// Translates the script name from the file to the library's value, lets a listed difference
// override it and compares the result with the table. Code points for which the file names no
// particular script are passed over.
TEST(CharDbUcd, ScriptSystemAgreesWithScriptsWhereBothNameOne) {
  const struct {
    const char* name;
    qd_xscript_system ours;
  } kNames[] = {
      {"Latin", qd_xss_Latin},
      {"Greek", qd_xss_Greek},
      {"Coptic", qd_xss_Greek}, // the Coptic letters were Greek until 4.1
      {"Cyrillic", qd_xss_Cyrillic},
      {"Armenian", qd_xss_Armenian},
      {"Hebrew", qd_xss_Hebrew},
      {"Arabic", qd_xss_Arabic},
      {"Devanagari", qd_xss_Devanagari},
      {"Bengali", qd_xss_Bengali},
      {"Gurmukhi", qd_xss_Gurmukhi},
      {"Gujarati", qd_xss_Gujarati},
      {"Oriya", qd_xss_Oriya},
      {"Tamil", qd_xss_Tamil},
      {"Telugu", qd_xss_Telugu},
      {"Kannada", qd_xss_Kannada},
      {"Malayalam", qd_xss_Malayalam},
      {"Thai", qd_xss_Thai},
      {"Lao", qd_xss_Lao},
      {"Tibetan", qd_xss_Tibetan},
      {"Georgian", qd_xss_Georgian},
      {"Hiragana", qd_xss_Hiragana},
      {"Katakana", qd_xss_Katakana},
      {"Bopomofo", qd_xss_Bopomofo},
      {"Han", qd_xss_Han},
      {"Hangul", qd_xss_Hangul},
      {"Syriac", qd_xss_Syriac},
      {"Thaana", qd_xss_Thaana},
      {"Ethiopic", qd_xss_Ethiopic},
      {"Cherokee", qd_xss_Cherokee},
      {"Canadian_Aboriginal", qd_xss_CanadianAboriginal},
      {"Ogham", qd_xss_Ogham},
      {"Runic", qd_xss_Runic},
      {"Khmer", qd_xss_Khmer},
      {"Mongolian", qd_xss_Mongolian},
      {"Yi", qd_xss_Yi},
      {"Sinhala", qd_xss_Sinhala},
      {"Myanmar", qd_xss_Myanmar},
      {"Old_Italic", qd_xss_OldItalic},
      {"Gothic", qd_xss_Gothic},
      {"Deseret", qd_xss_Deseret},
      {"Inherited", qd_xss_Inherited},
      {"Tagalog", qd_xss_Tagalog},
      {"Hanunoo", qd_xss_Hanunoo},
      {"Buhid", qd_xss_Buhid},
      {"Tagbanwa", qd_xss_Tagbanwa},
      {"Limbu", qd_xss_Limbu},
      {"Tai_Le", qd_xss_TaiLe},
      {"Linear_B", qd_xss_LinearB},
      {"Ugaritic", qd_xss_Ugaritic},
      {"Shavian", qd_xss_Shavian},
      {"Osmanya", qd_xss_Osmanya},
      {"Cypriot", qd_xss_Cypriot},
      {"Braille", qd_xss_Braille},
  };
  const auto& scripts = ucd::ValueFile::Get("Scripts.txt");
  int failures = 0, compared = 0;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    // Unassigned code points are skipped, not expected as None: the table gives whole blocks a
    // script, so they may well have one, as U+0378 is Greek.
    if (!Assigned(cp)) continue;
    const std::string& script = scripts[cp];
    if (script == "Common" || script == "Unknown" || script.empty()) continue;
    // qd_xss_Count serves as the mark for a name that was not found, as it is no script itself.
    qd_xscript_system expected = qd_xss_Count;
    for (const auto& n : kNames) {
      if (script == n.name) expected = n.ours;
    }
    // A name without a row ends the whole test here, since there is nothing to compare with. Newer
    // data files can cause this when they move an old character to a script that kNames lacks.
    ASSERT_NE(expected, qd_xss_Count) << Hex(cp) << " has a script of a later version: " << script;
    // This must come after the name lookup, because it replaces the result. U+32D0 is Katakana in
    // the file and ends up expected as Han.
    for (const auto& d : kScriptDifferences) {
      if (cp >= d.first && cp <= d.last) expected = d.ours;
    }
    ++compared;
    if (Char::GetScriptSystem(cp) != expected) {
      ADD_FAILURE() << Hex(cp) << " (" << script << "): script " << Char::GetScriptSystem(cp)
                    << " expected " << expected;
      ++failures;
    }
  }
  // Guards against a walk that passes because it compared nothing, for instance with an empty
  // script list. It also fails when the walk stops early at 20 failures, in which case those are
  // the ones to look at.
  EXPECT_GT(compared, 80000);
}

} // namespace
