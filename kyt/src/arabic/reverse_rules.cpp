/*
 * Turns four compact text tables of Latin patterns and Arabic outputs into ReverseRule arrays and
 * hands them out as read-only views. An entry such as "b=0628" goes through ParseAll to ParseRule,
 * which fills the fixed seven-unit arrays; row order is kept because it decides which rule a
 * search meets first. The four public functions differ only in the table they parse, can be called
 * in any order, and return pointers into vectors that live until the process exits.
 */
#include "arabic/reverse_rules.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace qd {
namespace kyt {
namespace internal {

namespace {

// The tables as "pattern=output" entries: [start] and [end] are the word
// markers, [grave] the grave accent; the output is hexadecimal code points
// joined by '+', nothing after '=' for a rule that drops its Latin text.
// Patterns are UTF-8 (a-umlaut stands for teh marbuta).
// 97 rules.
constexpr const char* kVocalized[] = {
    "[start]aa=0622",
    "ae=064E+0649",
    "E=0649",
    "U=0623",
    "I=0625",
    "A=0627",
    "[start]ii=0625+0650+064A",
    "[start]uu=0623+064F+0648",
    "[start]law=0644+064E+0648",
    "uuw=064F+0648+0651",
    "uu=064F+0648",
    "[start]all=0671+064E+0644+0651",
    "[start]a=0627+064E",
    "[start]e=0627+064E",
    "[start]i=0627+0650",
    "[start]o=0627+064F",
    "[start]u=0627+064F",
    "[start]'aa=0622",
    "[start]'a=0623+064E",
    "[start]'e=0623+064E",
    "[start]'i=0625+0650",
    "[start]'o=0623+064F",
    "[start]'u=0623+064F",
    "*=063F",
    "[start]'=0627",
    "'=0621",
    "aa+t=064E+0627+0629",
    "aa+h=064E+0627+0629",
    "aa+=064E+0627+0629",
    "aät=064E+0627+0629",
    "aäh=064E+0627+0629",
    "aä=064E+0627+0629",
    "aa=064E+0627",
    "ai=064E+064A",
    "ei=064E+064A",
    "au=064E+0648",
    "aww=064E+0648+0651",
    "aw=064E+0648",
    "uww=064F+0648+0651",
    "uw=064F+0648",
    "a=064E",
    "ee=064E+064A",
    "e=064E",
    "iiy=0650+064A+0651",
    "ii=0650+064A",
    "i=0650",
    "ou=064F+0648",
    "oo=064F+0648",
    "o=064F",
    "u=064F",
    "b=0628",
    "th=062B",
    "t=062A",
    "kh=062E",
    "x=062E",
    "h=0647",
    "j=062C",
    "H=062D",
    "k=0643",
    "dh=0630",
    "d=062F",
    "r=0631",
    "R=0631",
    "z=0632",
    "sh=0634",
    "s=0633",
    "S=0635",
    "T=0637",
    "Z=0638",
    "D=0636",
    "[grave]=0639",
    "c=0639",
    "gh=063A",
    "g=063A",
    "f=0641",
    "q=0642",
    "l=0644",
    "m=0645",
    "n=0646",
    "w=0648",
    "y=064A",
    "ät=064E+0629",
    "äh=064E+0629",
    "ä=064E+0629",
    "+t=0629",
    "+h=0629",
    "+=0629",
    "-h=0647",
    "^=0670",
    "W=0624",
    "O=0671",
    "Y=0626",
    "p=067E",
    "v=06A4",
    "C=0686",
    "G=06AF",
    "J=0698",
};

// 78 rules.
constexpr const char* kNonvocalized[] = {
    "aa=0627",
    "ae=0649",
    "A=0627",
    "lllh=0644+0644+0647",
    "lllah=0644+0644+0647",
    "[start]uu=0627+0648",
    "uu=0648",
    "[start]ala=0627+FEFB",
    "[start]ale=0627+FEFB",
    "[start]ali=0627+FEFB",
    "[start]alo=0627+FEFB",
    "[start]alu=0627+FEFB",
    "[start]alll=0671+0644+0644+0651",
    "lll=0644+0644+0651",
    "[start]a=0627",
    "[start]e=0627",
    "[start]i=0627",
    "[start]o=0627",
    "[start]u=0627",
    "[start]'a=0623",
    "[start]'e=0623",
    "[start]'i=0625",
    "[start]'o=0623",
    "[start]'u=0623",
    "'aa=0622",
    "'a=0623",
    "'e=0623",
    "'i=0626",
    "'o=0624",
    "'u=0624",
    "[start]'=0627",
    "'=0621",
    "ai=064A",
    "ei=064A",
    "au=0648",
    "aw=0648",
    "uw=0648",
    "a=",
    "ee=064A",
    "e=",
    "ii=064A",
    "i=",
    "ou=0648",
    "oo=0648",
    "o=",
    "u=",
    "b=0628",
    "th=062B",
    "t=062A",
    "kh=062E",
    "x=062E",
    "h=0647",
    "j=062C",
    "H=062D",
    "k=0643",
    "dh=0630",
    "d=062F",
    "r=0631",
    "R=0631",
    "z=0632",
    "sh=0634",
    "s=0633",
    "S=0635",
    "T=0637",
    "Z=0638",
    "D=0636",
    "[grave]=0639",
    "c=0639",
    "gh=063A",
    "g=063A",
    "f=0641",
    "q=0642",
    "l=0644",
    "m=0645",
    "n=0646",
    "w=0648",
    "y=064A",
    "ä=0629",
};

// 79 rules.
constexpr const char* kPashto[] = {
    "tsh=0686",
    "ts=0685",
    "dzh=0681",
    "dz=0681",
    "tt=067C",
    "dd=0689",
    "nn=06BC",
    "rr=0693",
    "zz=0696",
    "ss=069A",
    "zh=0698",
    "qh=062D",
    "a[end]=0647",
    "[start]'aa=0622",
    "aa=0627",
    "ae=0649",
    "AA=0670",
    "A=0670",
    "llah=FDF2",
    "llaah=FDF2",
    "lillah=FDF2",
    "lillaah=FDF2",
    "[start]uu=0627+0648",
    "uu=0648",
    "[start]ala=0627+FEFB",
    "[start]ale=0627+FEFB",
    "[start]ali=0627+FEFB",
    "[start]alo=0627+FEFB",
    "[start]alu=0627+FEFB",
    "[start]alll=0627+0644+0644",
    "lll=0644+0644",
    "[start]a=0627",
    "[start]e=0627",
    "[start]i=0627",
    "[start]o=0627",
    "[start]u=0627",
    "ai=06CC",
    "ei=06CC",
    "a=",
    "ee=06CC",
    "e=",
    "ii=06CC",
    "i=",
    "ou=0648",
    "oo=0648",
    "o=",
    "u=",
    "b=0628",
    "th=062B",
    "t=062A",
    "kh=062E",
    "x=062E",
    "h=0647",
    "j=062C",
    "H=062D",
    "k=0643",
    "dh=0630",
    "d=062F",
    "r=0631",
    "z=0632",
    "sh=0634",
    "s=0633",
    "S=0635",
    "T=0637",
    "Z=0638",
    "D=0636",
    "[start][grave]ila=0639+0644+0649",
    "[grave]=0639",
    "gh=063A",
    "f=0641",
    "q=0642",
    "l=0644",
    "m=0645",
    "n=0646",
    "w=0648",
    "y=06CC",
    "ä=0629",
    "g=06AF",
    "p=067E",
};

// 79 rules.
constexpr const char* kPersian[] = {
    "AA=0622",
    "[start]aa=0622",
    "ae=0649",
    "^=0670",
    "A'=0623",
    "I'=0625",
    "A=0627",
    "[start]uu=0627+064F+0648",
    "uu=064F+0648",
    "-e=0650",
    "-'=0621",
    "s-h=0633+0652+0647",
    "c-h=0639+0652+0647",
    "t-h=062A+0652+0647",
    "d-h=062F+0652+0647",
    "z-h=0632+0652+0647",
    "j-h=062C+0652+0647",
    "g-h=06AF+0652+0647",
    "zh=0698",
    "jh=0698",
    "[start]a=0627+064E",
    "[start]i=0627+0650",
    "[start]o=0627+064F",
    "[start]u=0627+064F",
    "aa[end]=0627+064B",
    "aa=0622",
    "ee=0650+06CC",
    "ii'=0650+0626",
    "ii=0650+06CC",
    "oo'=064F+0624",
    "oo=064F+0648",
    "ou'=064F+0624",
    "ou=064F+0648",
    "ai=064E+06CC",
    "ei=064E+06CC",
    "a=064E",
    "e=0650",
    "i=0650",
    "o=064F",
    "u=064F",
    "h'=06C0",
    "y'=0626",
    "ch=0686",
    "b=0628",
    "th=062B",
    "t=062A",
    "kh=062E",
    "x=062E",
    "h=0647",
    "j=062C",
    "H=062D",
    "k=06A9",
    "dh=0630",
    "d=062F",
    "r=0631",
    "z=0632",
    "sh=0634",
    "s=0633",
    "S=0635",
    "T=0637",
    "Z=0638",
    "D=0636",
    "[grave]=0639",
    "c=0639",
    "gh=063A",
    "f=0641",
    "q=0642",
    "l=0644",
    "m=0645",
    "n=0646",
    "v'=0624",
    "w'=0624",
    "v=0648",
    "w=0648",
    "y=06CC",
    "+=200C",
    "J=0698",
    "g=06AF",
    "p=067E",
};

// The next code point of a UTF-8 pattern (all of them lie in the BMP).
uint16_t NextPatternUnit(const char*& p) {
  // Handles one- and two-byte sequences, so a pattern may hold code points up to U+07FF. The
  // pointer is taken by reference and left on the next undecoded byte, which moves ParseRule's
  // loop on.
  const unsigned char c = static_cast<unsigned char>(*p++);
  if (c < 0x80) return c;
  const unsigned char d = static_cast<unsigned char>(*p++);
  // For a-umlaut, bytes C3 A4, the lead byte gives 3 << 6 = 0xC0 and the second adds 0x24, which
  // makes 0x00E4.
  return static_cast<uint16_t>(((c & 0x1F) << 6) | (d & 0x3F));
}

// Fills the two halves around '=' in turn: "[start]aa=0622" gives the pattern E000, 'a', 'a' and
// the output 0622. An entry must contain '=' and need at most seven units on either side, markers
// included.
ReverseRule ParseRule(const char* entry) {
  // Zeroing both arrays supplies the NUL padding that ends a shorter pattern or output. The Pashto
  // pattern "lillaah" fills all seven units and has no NUL, so readers must also stop at
  // kRuleUnits.
  ReverseRule rule{};
  const char* eq = std::strrchr(entry, '=');
  int k = 0;
  for (const char* p = entry; p < eq;) {
    // Markers are tested before single characters, or '[' would be stored as a letter. A start
    // marker works only as the first unit, where MatchLength looks for it.
    if (std::strncmp(p, "[start]", 7) == 0) {
      rule.pattern[k++] = kRuleWordStart;
      p += 7;
    } else if (std::strncmp(p, "[end]", 5) == 0) {
      // MatchLength stops comparing at this unit, so an end marker has to be the last thing in a
      // pattern.
      rule.pattern[k++] = kRuleWordEnd;
      p += 5;
    } else if (std::strncmp(p, "[grave]", 7) == 0) {
      // Unlike the two markers, this is an ordinary letter that is compared with the source and
      // counts towards the match length.
      rule.pattern[k++] = 0x0060;
      p += 7;
    } else {
      rule.pattern[k++] = NextPatternUnit(p);
    }
  }
  // For an entry such as "a=" the loop below does not run and the output stays all zeros, so the
  // matcher consumes the letter and writes nothing.
  k = 0;
  for (const char* p = eq + 1; *p != '\0';) {
    char* next = nullptr;
    rule.output[k++] = static_cast<uint16_t>(std::strtoul(p, &next, 16));
    // In "064E+0649" strtoul stops at the '+', which is stepped over; after 0649 it stops at the
    // NUL and the loop ends. Outputs must hold only hexadecimal numbers joined by single '+'
    // signs, or p would stop advancing.
    p = *next == '+' ? next + 1 : next;
  }
  return rule;
}

// N comes from the array, so adding a row needs no count changed here. The row's place matters:
// with "s" ahead of "sh", the "sh" row would never be reached.
template <size_t N>
std::vector<ReverseRule> ParseAll(const char* const (&entries)[N]) {
  std::vector<ReverseRule> rules;
  rules.reserve(N);
  for (const char* e : entries) rules.push_back(ParseRule(e));
  return rules;
}

// The view owns nothing and is valid only while the vector lives unchanged, which holds for the
// const statics below.
ReverseRuleTable View(const std::vector<ReverseRule>& rules) {
  return {rules.data(), static_cast<int>(rules.size())};
}

} // namespace

// Each table is parsed once, on first use.
ReverseRuleTable ArabicRulesVocalized() {
  // Initialising a local static is thread-safe, so concurrent first calls still parse once.
  // PatchAWUW works on a copy of these rows, not on this vector.
  static const std::vector<ReverseRule> rules = ParseAll(kVocalized);
  return View(rules);
}
ReverseRuleTable ArabicRulesNonvocalized() {
  // Serves scheme 0 without kRevVocalised. Rows with empty output drop the short vowels inside a
  // word: "kitab" gives 0643 062A 0628.
  static const std::vector<ReverseRule> rules = ParseAll(kNonvocalized);
  return View(rules);
}
ReverseRuleTable PashtoRules() {
  // Row order shows here: "tsh" is met before "ts" and gives the single letter 0686 instead of
  // 0685 followed by 0647.
  static const std::vector<ReverseRule> rules = ParseAll(kPashto);
  return View(rules);
}
ReverseRuleTable PersianReverseRules() {
  // Rows such as "s-h" carry their own sukun and write 0633 0652 0647 even without kRevVocalised,
  // while "sh" gives 0634.
  static const std::vector<ReverseRule> rules = ParseAll(kPersian);
  return View(rules);
}

} // namespace internal
} // namespace kyt
} // namespace qd
