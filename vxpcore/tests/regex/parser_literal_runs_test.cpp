// The parser builds runs of plain characters on a short path of its own.
// It must leave exactly the program the general path (one atom at a time,
// through the token dispatch and the out-of-line graph primitives) builds:
// same colours, same automata state for state and arc for arc, same tree and
// lookaheads. Each pattern is compiled with the short path on and off and
// the two programs are compared through a full text rendering.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "qd_regex.h"
#include "qd_regex_program.h"
#include "regex/program_text.h"
#include "regex/parser.h"

namespace {

// The compile's result code and, when it succeeded, the whole program.
std::string compiled(const std::u16string& pattern, int flags, bool runs) {
  qd::vxpcore::internal::parser_literal_runs() = runs;
  std::string out = regex_test::compiled_text(pattern, flags);
  qd::vxpcore::internal::parser_literal_runs() = true;
  return out;
}

const int kFlagSets[] = {REG_ARE,
                         REG_EXTENDED,
                         0,
                         REG_ARE | REG_ICASE,
                         REG_ARE | REG_NEWLINE,
                         REG_ARE | REG_NOSUB,
                         REG_ARE | REG_FREEFORM,
                         REG_EXTENDED | REG_ICASE};

std::string shown(const std::u16string& pattern) {
  std::string text;
  for (char16_t c : pattern) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
    if (c >= 0x20 && c < 0x80)
      text += static_cast<char>(c);
    else
      text += buf;
  }
  return text;
}

void expect_same(const std::u16string& pattern) {
  for (int flags : kFlagSets) {
    std::string fast = compiled(pattern, flags, true);
    std::string general = compiled(pattern, flags, false);
    ASSERT_EQ(fast, general) << "flags " << flags << ", pattern " << shown(pattern);
  }
}

// Random patterns around runs of plain characters: the characters the short
// path takes (lower-case letters, letters above '|') beside those it leaves
// to the general lexer (upper case, digits, punctuation), every quantifier
// (greedy and not, so that branches turn messy), captures and back
// references, brackets, '.', case-folded letters, escapes that substitute
// text, lookaheads, embedded options and anchors; some patterns are invalid.
class Patterns {
 public:
  explicit Patterns(unsigned seed) : rng_(seed) {}

  std::u16string pattern() {
    groups_ = 0;
    std::u16string p;
    if (pick(8) == 0) {
      static const char16_t* const options[] = {u"(?i)", u"(?x)", u"(?n)",
                                                u"(?b)", u"(?e)", u"***:"};
      p += options[pick(6)];
    }
    if (pick(3) == 0) p += u"^";
    p += branches(0);
    if (pick(3) == 0) p += u"$";
    return p;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  std::u16string word() {
    static const char16_t* const ranges[] = {u"ac", u"az", u"\u0621\u064a", u"\u0430\u0433", u"AC"};
    const char16_t* r = ranges[pick(5)];
    std::u16string w;
    for (int n = 1 + pick(7); n > 0; n--) w += static_cast<char16_t>(r[0] + pick(r[1] - r[0] + 1));
    return w;
  }

  std::u16string atom(int depth) {
    static const char16_t* const atoms[] = {
        u"a", u"b",     u"x",    u"\u0628", u"\u00e9", u"B",   u"7",       u"}",      u"~",
        u".", u"[a-c]", u"[^b]", u"\\d",    u"\\s",    u"\\A", u"\\1",     u"(?=ab)", u"(?!b)",
        u"^", u"$",     u"(?:)", u" ",      u"#",      u"\\.", u"\\u0628", u"\u00c9",
    };
    if (depth < 2 && pick(6) == 0) {
      bool capture = pick(2) == 0;
      std::u16string inner = branches(depth + 1);
      if (capture) groups_++;
      return (capture ? u"(" : u"(?:") + inner + u")";
    }
    std::u16string a = atoms[pick(sizeof atoms / sizeof atoms[0])];
    if (a == u"\\1" && groups_ == 0) a = u"a";
    return a;
  }

  // Constraints take no quantifier.
  static bool constraint(const std::u16string& a) {
    return a == u"^" || a == u"$" || a == u"\\A" || a.rfind(u"(?=", 0) == 0 ||
           a.rfind(u"(?!", 0) == 0;
  }

  // Bounds only on single atoms: on nested groups they make patterns
  // whose compiles take far longer than this needs.
  std::u16string quantifier(bool group) {
    static const char16_t* const quantifiers[] = {
        u"",   u"",   u"",   u"",    u"",    u"",      u"*",     u"+",    u"?",
        u"*?", u"+?", u"??", u"{2}", u"{0}", u"{1,3}", u"{2,}?", u"{0,1}"};
    return quantifiers[pick(group ? 12 : sizeof quantifiers / sizeof quantifiers[0])];
  }

  std::u16string branch(int depth) {
    std::u16string s;
    for (int n = pick(4); n >= 0; n--) {
      std::u16string a = pick(2) == 0 ? word() : atom(depth);
      s += a;
      if (!constraint(a)) s += quantifier(a.size() > 1 && a[0] == u'(');
    }
    return s;
  }

  std::u16string branches(int depth) {
    std::u16string s;
    for (int n = pick(depth == 0 ? 8 : 3); n >= 0; n--) {
      s += branch(depth);
      if (n > 0) s += u"|";
    }
    return s;
  }

  std::mt19937 rng_;
  int groups_ = 0; // capturing groups closed so far
};

TEST(ParserLiteralRuns, FixedPatternsCompileAsOnTheGeneralPath) {
  const char16_t* const patterns[] = {
      u"abc",
      u"^(?:bin|ibn)$",
      u"ab*c",
      u"ab+?c",
      u"(a)bc*?d",
      u"(ab)c\\1de",
      u"a{2}bc{0}d",
      u"ab{,",
      u"abc(",
      u"ab|cd|e",
      u"xa*?b+c",
      u"a(?=bc)de",
      u"(?i)abc",
      u"(?x)a b c",
      u"a\\dbc",
      u"\u0628\u062a\u062b|\u062b",
      u"aAbB",
      u"a.b[cd]e",
      u"ab\\ycd",
      u"(a*)(b+?)cd",
      // Constraints inside and after runs, which the optimiser moves along
      // the run's states by their arc counts.
      u"abc$def",
      u"ab^cd",
      u"abcd\\Mef",
      u"abc\\Ade|xyz",
      u"(?n)abc$de^fg",
      u"ab(?=cd)cde",
      u"abc\\Z",
      u"x*abc$|abd^",
      u"a(?:bc$|de)f",
      u"abcd{0}ef$",
  };
  for (const char16_t* p : patterns) expect_same(p);
}

TEST(ParserLiteralRuns, RandomPatternsCompileAsOnTheGeneralPath) {
  Patterns gen(62);
  for (int i = 0; i < 250; i++) {
    SCOPED_TRACE(::testing::Message() << "random pattern " << i);
    expect_same(gen.pattern());
  }
}

TEST(ParserLiteralRuns, LongWordAlternationCompilesAsOnTheGeneralPath) {
  std::mt19937 rng(1);
  std::u16string p = u"^(?:";
  for (int i = 0; i < 300; i++) {
    if (i) p += u'|';
    for (int n = 4 + int(rng() % 6); n > 0; n--) p += static_cast<char16_t>(u'a' + rng() % 26);
  }
  expect_same(p + u")$");
  expect_same(p.substr(4));
}

} // namespace
