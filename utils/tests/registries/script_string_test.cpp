// Whether UTF-16 strings are written in a script, and the mapping of the
// character database's script systems to ISO 15924 codes, checked against
// Unicode's own Scripts.txt.
#include "chars/ucd_reference.h"
#include "qd_iso15924.h"
#include "qd_xscr_to_ISO15924.h"
#include "qd_xunicode_character.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace {

// Reinterprets the literal in place, without a copy. The calls below pass no length, so the
// literal's terminating zero has to mark the end of the text.
const unsigned short* U(const char16_t* text) {
  return reinterpret_cast<const unsigned short*>(text);
}

// Stands for "found was not written".
constexpr auto kUntouched = static_cast<QD_ISO15924_Code_enum>(-12345);

// One row drives two calls on the same text and script: some and some_found belong to
// QD_ISO15924_IsStringInScript, entire and entire_found to QD_ISO15924_IsEntireStringInScript. A
// found value is expected only where the matching result is false.
struct Case {
  const char* what;
  const char16_t* text;
  QD_ISO15924_Code_enum script;
  bool some, entire;
  QD_ISO15924_Code_enum some_found, entire_found; // kUntouched when true
};

TEST(ScriptStrings, SomeAndEveryCharacter) {
  const auto Zyyy = QD_ISO15924_Zyyy, Zzzz = QD_ISO15924_Zzzz, Latn = QD_ISO15924_Latn,
             Hani = QD_ISO15924_Hani, Hira = QD_ISO15924_Hira, Kana = QD_ISO15924_Kana,
             Hrkt = QD_ISO15924_Hrkt, Jpan = QD_ISO15924_Jpan, Hang = QD_ISO15924_Hang,
             Kore = QD_ISO15924_Kore, Hans = QD_ISO15924_Hans, Arab = QD_ISO15924_Arab,
             Qaaa = QD_ISO15924_Qaaa, _ = kUntouched;
  const Case cases[] = {
      {"a space is common, not Latin", u"John Smith", Latn, true, false, _, Zyyy},
      {"ASCII digits and punctuation are Latin", u"123-4.", Latn, true, true, _, _},
      {"every text is in Zyyy", u"John \u5C71\u7530", Zyyy, true, true, _, _},
      {"also the empty one", u"", Zyyy, true, true, _, _},
      {"empty text: no character, every character", u"", Latn, false, true, Zzzz, _},
      {"kanji with hiragana are Japanese", u"\u5C71\u7530\u3055\u304F\u3089", Jpan, true, true, _,
       _},
      {"... but not only Han", u"\u5C71\u7530\u3055\u304F\u3089", Hani, true, false, _, Hira},
      {"hiragana are Hrkt", u"\u3055\u304F\u3089", Hrkt, true, true, _, _},
      {"hiragana are not Katakana", u"\u3055\u304F\u3089", Kana, false, false, Hira, Hira},
      {"a combining voicing mark joins hiragana", u"\u304B\u3099", Hira, true, true, _, _},
      {"a combining accent does not join Latin", u"Jose\u0301", Latn, true, false, _, Qaaa},
      {"the shared prolonged-sound mark is Hrkt only", u"\uFF76\uFF70", Kana, true, false, _, Hrkt},
      {"... also not Jpan", u"\uFF76\uFF70", Jpan, true, false, _, Hrkt},
      {"... but Hrkt", u"\uFF76\uFF70", Hrkt, true, true, _, _},
      {"Hangul syllables are Hang", u"\uAE40\uBBFC\uC218", Hang, true, true, _, _},
      {"... and Kore", u"\uAE40\uBBFC\uC218", Kore, true, true, _, _},
      {"unassigned jamo positions count as Hangul", u"\u3130\u1100", Kore, true, true, _, _},
      {"Han is Kore", u"\u5317\u4EAC", Kore, true, true, _, _},
      {"... and Hans", u"\u5317\u4EAC", Hans, true, true, _, _},
      {"a surrogate pair is two units of no script", u"\U00020000", Hani, false, false, Zzzz, Zzzz},
      {"... which only Zzzz accepts", u"\U00020000", Zzzz, true, true, _, _},
      {"no character in the script: the last one reports", u"Smith \u5C71\u7530", Arab, false,
       false, Hani, Latn},
      {"one character in the script is enough", u"Smith \u5C71\u7530", Hani, true, false, _, Latn},
      {"an unknown script accepts nothing", u"abc", static_cast<QD_ISO15924_Code_enum>(214), false,
       false, Latn, Latn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from the sentinel shows whether the call wrote at all; a real code here could pass
    // for a reported one.
    QD_ISO15924_Code_enum found = kUntouched;
    EXPECT_EQ(QD_ISO15924_IsStringInScript(U(c.text), c.script, &found), c.some);
    EXPECT_EQ(found, c.some_found);
    // Reset again, because the first call may have written a code, as it does for the empty text
    // against Latn (Zzzz), and the second call must then leave the variable alone.
    found = kUntouched;
    EXPECT_EQ(QD_ISO15924_IsEntireStringInScript(U(c.text), c.script, &found), c.entire);
    EXPECT_EQ(found, c.entire_found);
  }
}

TEST(ScriptStrings, NullArgumentsAreSafe) {
  // A null text counts as empty; a null found is not written.
  QD_ISO15924_Code_enum found = kUntouched;
  // Same results as the row for the empty text against Latn: no character is in the script, yet
  // every character is.
  EXPECT_FALSE(QD_ISO15924_IsStringInScript(nullptr, QD_ISO15924_Latn, &found));
  EXPECT_EQ(found, QD_ISO15924_Zzzz);
  EXPECT_TRUE(QD_ISO15924_IsEntireStringInScript(nullptr, QD_ISO15924_Latn, &found));
  // Both texts fail their check, so there is a script to report and the null pointer is really put
  // to the test. "a b" fails only at the space, which is Zyyy.
  EXPECT_FALSE(QD_ISO15924_IsStringInScript(U(u"abc"), QD_ISO15924_Arab, nullptr));
  EXPECT_FALSE(QD_ISO15924_IsEntireStringInScript(U(u"a b"), QD_ISO15924_Latn, nullptr));
}

TEST(ScriptStrings, ScriptSystemsOutsideTheEnumerationAlignWithNothing) {
  // The two values next to the valid range, -1 and qd_xss_Count, and one far beyond it.
  for (int system : {-1, static_cast<int>(qd_xss_Count), 1000}) {
    const auto s = static_cast<qd_xscript_system>(system);
    EXPECT_EQ(qd_xscript_system_to_QD_ISO15924_Code(s), QD_ISO15924_NO_CODE);
    // The mapping itself returns NO_CODE for these systems, so merely comparing the mapped code
    // with the argument would give true here; the expected answer is still false.
    EXPECT_FALSE(scripts_align(QD_ISO15924_NO_CODE, s));
    EXPECT_FALSE(scripts_align(QD_ISO15924_Zzzz, s));
  }
}

// PropertyValueAliases.txt: the script's long name in Scripts.txt to its
// ISO 15924 code ("Latin" -> "Latn").
std::map<std::string, std::string> ScriptCodesByLongName() {
  std::map<std::string, std::string> codes;
  // If the file cannot be opened, the loop reads nothing and the map comes back empty; the
  // caller's size check turns that into a failure.
  std::ifstream in(std::string(QD_UNICODE_DATA_DIR) + "/PropertyValueAliases.txt");
  std::string line;
  while (std::getline(in, line)) {
    // Keeps the rows of the script property. The space after "sc" is part of the test, so a longer
    // property name that begins with the same letters does not match.
    if (line.rfind("sc ", 0) != 0) continue;
    std::istringstream fields(line);
    std::string sc, code, name, sep;
    // For "sc ; Latn ; Latin" the pieces are "sc ", " Latn " and " Latin". The first is read only
    // to move past it, and further aliases after the third are ignored.
    std::getline(fields, sc, ';');
    std::getline(fields, code, ';');
    std::getline(fields, name, ';');
    // Turns " Latn " into "Latn": b is 1, e is 4, so four characters are kept. A blank field has
    // no first character and gives an empty string.
    auto trim = [](std::string s) {
      const auto b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t#");
      return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    };
    // Without a further semicolon the third field runs to the end of the line, so a trailing
    // comment is cut off first. If there is no '#', find returns npos and substr keeps the whole
    // field.
    name = trim(name.substr(0, name.find('#')));
    codes[name] = trim(code);
  }
  return codes;
}

TEST(ScriptStrings, ScriptSystemsMapToTheScriptsOfTheirLetters) {
  const std::map<std::string, std::string> codes = ScriptCodesByLongName();
  // Stops the test when the alias file was not read, before the lookups below fail for the wrong
  // reason.
  ASSERT_GT(codes.size(), 100u);
  const ucd::ValueFile& scripts = ucd::ValueFile::Get("Scripts.txt");
  // Script systems that stand for no single script of Unicode's.
  const std::set<qd_xscript_system> compound = {qd_xss_None,         qd_xss_Common,
                                                qd_xss_Spacing,      qd_xss_Inherited,
                                                qd_xss_HangulFiller, qd_xss_KatakanaOrHiragana};
  // The character database gives whole blocks the script of their letters;
  // Unicode assigns these letters inside other scripts' blocks to their own.
  const struct Difference {
    std::uint32_t first, last;
    const char *ours, *unicode, *why;
  } differences[] = {
      {0x03E2, 0x03EF, "Grek", "Copt", "Coptic letters of the Greek and Coptic block"},
      {0x32D0, 0x32FE, "Hani", "Kana", "circled katakana among the enclosed CJK letters"},
      {0x3300, 0x3357, "Hani", "Kana",
       "squared katakana words among the CJK compatibility characters"},
  };
  // Mismatches are counted per pair of codes, so one wrong mapping gives one message with a count
  // instead of a failure for each of its letters.
  std::map<std::string, int> mismatches;
  std::set<qd_xscript_system> seen;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace; ++cp) {
    const qd_xscript_system system = qd_xunicode_character::GetScriptSystem(cp);
    // Characters not yet assigned in the database's Unicode version are left out, since a newer
    // Scripts.txt may give them a script that the database cannot know.
    if (compound.count(system) || !ucd::AssignedBy(cp, ucd::kDatabaseAge)) continue;
    const std::string& long_name = scripts[cp];
    if (long_name.empty()) continue; // noncharacters: of no script
    // Has to be an ASSERT, because the iterator is dereferenced right after it.
    auto code = codes.find(long_name);
    ASSERT_NE(code, codes.end()) << std::hex << cp << " " << long_name;
    if (code->second == "Zyyy" || code->second == "Zinh") continue; // shared by scripts
    // Recorded before the differences are looked at, so a system counts as covered even if its
    // letter lies in one of the listed ranges.
    seen.insert(system);
    const Difference* difference = nullptr;
    for (const Difference& d : differences) {
      if (cp >= d.first && cp <= d.last) difference = &d;
    }
    // A listed range is not simply skipped: both sides are pinned to the table, so a change in
    // either the database or Unicode's file shows up. For U+03E2 the mapping must give "Grek" and
    // the file "Copt".
    if (difference != nullptr) {
      SCOPED_TRACE(difference->why);
      EXPECT_STREQ(QD_ISO15924_NumberToAlpha(qd_xscript_system_to_QD_ISO15924_Code(system)),
                   difference->ours);
      EXPECT_EQ(code->second, difference->unicode);
      continue;
    }
    const QD_ISO15924_Code_enum expected = QD_ISO15924_AlphaToNumber(code->second.c_str());
    if (qd_xscript_system_to_QD_ISO15924_Code(system) != expected) {
      std::ostringstream key;
      key << QD_ISO15924_NumberToAlpha(qd_xscript_system_to_QD_ISO15924_Code(system)) << " for "
          << code->second;
      ++mismatches[key.str()];
    }
  }
  // Each system outside the compound set must have been met with at least one letter of a definite
  // script; otherwise its mapping would go unchecked without notice.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(qd_xss_Count) - compound.size());
  for (const auto& [what, count] : mismatches) ADD_FAILURE() << what << ": " << count;
}

} // namespace
