// The whole compiler against tclsh's advanced regular expressions: a corpus
// of patterns covering every construct of the lexer and the parser, valid
// and invalid, in the three syntaxes (chosen by embedded options) and with
// the option letters for case, newlines and expanded syntax. For each one,
// acceptance and the error text must agree; for accepted ones, the number
// of capturing groups and every property bit too (regexp -about). One
// tclsh process reads the whole corpus.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "qd_regex.h"
#include "reference_program.h"
#include "tcl_shell.h"

namespace {

// Each entry must be one on which both engines agree, because the corpus test compares every
// answer; a pattern where this engine departs from tclsh belongs in DeliberateDifferences. Both
// sides compile with the advanced syntax as the default, so an entry reaches the extended or basic
// syntax only through its own (?e) or (?b) prefix. Failures name an entry by its index here,
// counted from 0, so inserting one in the middle renumbers those after it.
const std::u16string kCorpus[] = {
    // Literals, anchors, dot, alternation.
    u"",
    u"a",
    u"abc",
    u"a|b",
    u"a|b|c",
    u"|a",
    u"a|",
    u"a||b",
    u"^a",
    u"a$",
    u"^$",
    u"^",
    u"$",
    u"a^b",
    u"a$b",
    u"^*",
    u"$*",
    u"a.c",
    u".",
    u"..*",
    u"(?n)a^b",
    u"(?n)^a$",
    u"(?w)^a",
    u"(?p)a.b",
    u"(?s)a.b",
    u"\\Aa\\Z",
    u"a\\Ab",
    u"a\\Zb",
    u"(?n)[^a]",
    u"(?n).",
    // Quantifiers.
    u"a*",
    u"a+",
    u"a?",
    u"a*?",
    u"a+?",
    u"a??",
    u"a{2}",
    u"a{2,}",
    u"a{2,3}",
    u"a{0}",
    u"a{0,0}",
    u"a{0,1}",
    u"a{0,}",
    u"a{1}",
    u"a{1,1}",
    u"a{1,}",
    u"a{1,5}",
    u"a{3,3}",
    u"a{2,3}?",
    u"a{2}?",
    u"a{2,}?",
    u"a{255}",
    u"a{256}",
    u"a{3,2}",
    u"a{1000}",
    u"a{,3}",
    u"a{",
    u"a{3",
    u"a{3,",
    u"a{3x}",
    u"a{1,2",
    u"a{x",
    u"a**",
    u"a*+",
    u"a+*",
    u"a?*",
    u"*a",
    u"+a",
    u"?a",
    u"{1}a",
    u"a|*b",
    u"(*a)",
    u"(?:a)*",
    u"(?:ab)+?",
    u"x{1,3}?y",
    u"a*?b*",
    u"a*b*?",
    u"a+?b+",
    u"(a*)*",
    u"(a*)+",
    u"(a|b)*",
    u"(a+|b+)*?",
    u"a{0}b",
    u"(a){0}",
    u"(a){0}\\1",
    u"(a){0,0}b",
    u"(a){2}",
    u"(a){2,3}",
    u"(a){0,3}",
    u"(a){1,}",
    u"(a)*",
    u"(a)+",
    u"(a)?",
    u"(a)*?",
    u"(ab){2,}?c",
    u"((a)b){3}",
    // Groups.
    u"()",
    u"(a)",
    u"(a)(b)",
    u"((a))",
    u"(a(b)c)",
    u"(a|b)",
    u"(a)|b",
    u"a|(b)",
    u"(a)|(b)",
    u"(?:a)",
    u"(?:a|b)c",
    u"(?:(a))",
    u"(?:a)(b)",
    u"(",
    u")",
    u"a)",
    u"(a",
    u"((a)",
    u"(a))",
    u"(?:",
    u"(?",
    u"(?z)",
    u"(?#comment)a",
    u"a(?#x)b",
    u"(?#abc",
    u"(?:)",
    u"(()|a)",
    u"(a|)",
    u"(|a)",
    u"a(b|c)*d",
    u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)",
    u"((((((((((a))))))))))",
    // Back-references.
    u"(a)\\1",
    u"(a)\\1*",
    u"(a)\\1{2,3}",
    u"(a)\\1+?",
    u"\\1(a)",
    u"(a\\1)",
    u"(a)\\2",
    u"(a)(b)\\2\\1",
    u"(a)\\9",
    u"(a)\\12",
    u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)\\10",
    u"((a)\\2)\\1",
    u"(a)|\\1",
    u"(a)\\1{0}",
    u"(a)\\1{0,2}",
    u"(?:a)\\1",
    u"(a*)\\1",
    u"(a)(?=\\1)",
    u"\\81",
    // Lookahead.
    u"(?=a)",
    u"(?!a)",
    u"(?=a)b",
    u"(?!a)b",
    u"a(?=b)",
    u"a(?!b)c",
    u"(?=a)(?!b)",
    u"(?=(a))",
    u"(?=(a))(b)",
    u"(?=((a)))",
    u"(?=a)*",
    u"(?=a",
    u"(?=a(?=b))",
    u"(?=a|b)c",
    u"a(?=)",
    u"(?!)",
    u"(?=^a)",
    u"(?=a$)",
    u"x(?=y*)",
    // Brackets.
    u"[a]",
    u"[abc]",
    u"[a-z]",
    u"[z-a]",
    u"[a-a]",
    u"[^a]",
    u"[^a-z]",
    u"[]a]",
    u"[^]a]",
    u"[a-]",
    u"[-a]",
    u"[a-b-c]",
    u"[--z]",
    u"[a--]",
    u"[!--]",
    u"[%--]",
    u"[",
    u"[a",
    u"[]",
    u"[^]",
    u"[]]",
    u"[[]",
    u"[a[b]",
    u"[a]]",
    u"[\\]]",
    u"[\\d]",
    u"[\\D]",
    u"[\\s\\w]",
    u"[\\y]",
    u"[\\n]",
    u"[\\u0041-\\u005A]",
    u"[\\x41-\\x5a]",
    u"[[:alpha:]]",
    u"[[:digit:][:space:]]",
    u"[[:lu:]]",
    u"[[:foo:]]",
    u"[[::]]",
    u"[[:alpha:]",
    u"[[:alpha]]",
    u"[[:alpha:]-z]",
    u"[a-[:alpha:]]",
    u"[[.a.]]",
    u"[[.space.]]",
    u"[[.hyphen.]]",
    u"[[.-.]]",
    u"[[.Hyphen.]]",
    u"[[.nosuch.]]",
    u"[[..]]",
    u"[[.a.]-z]",
    u"[a-[.z.]]",
    u"[[.a.]-[.c.]]",
    u"[[.c.]-[.a.]]",
    u"[[.a",
    u"[[=a=]]",
    u"[[=x=]]",
    u"[[==]]",
    u"[[=ab=]]",
    u"[[=a=]b]",
    u"[[=a",
    u"[[:<:]]a",
    u"a[[:>:]]",
    u"[[:<:]]",
    u"[a-z0-9_]",
    u"[\\u4e00-\\u9fff]",
    u"[\\u0600-\\u06ff\\u0750-\\u077f]",
    u"[^\\u0000-\\uffff]",
    u"[\\u0000-\\uffff]",
    u"(?i)[a-z]",
    u"(?i)[[:lower:]]",
    u"(?i)[[:upper:]]",
    u"(?i)[^a]",
    u"[a-z][m-p]",
    u"[[.NUL.]]",
    u"[[.DEL.]-~]",
    // Escapes and class shorthands.
    u"\\d",
    u"\\D",
    u"\\s",
    u"\\S",
    u"\\w",
    u"\\W",
    u"\\d+\\s*\\w?",
    u"\\y",
    u"\\Y",
    u"\\m",
    u"\\M",
    u"\\mabc\\M",
    u"\\yfoo\\y",
    u"a\\Yb",
    u"\\m*",
    u"\\y+",
    u"\\x41",
    u"\\u00e9",
    u"\\U00000041",
    u"\\0",
    u"\\012",
    u"\\cA",
    u"\\e",
    u"\\a\\b\\B",
    u"\\f\\n\\r\\t\\v",
    u"\\q",
    u"\\",
    u"a\\",
    u"\\c",
    u"\\xz",
    u"\\.\\*\\[",
    u"\\w\\y",
    u"\\W\\m",
    // Quantified groups of constraints only: cycles that consume nothing.
    u"(\\y)*",
    u"(?:\\m|\\M)+",
    u"(?:^|\\y)+x",
    u"(?:\\y|\\m|\\M|^|$|\\A|\\Z)*x",
    u"((?=a)|\\y|$)+",
    u"(?:(?:\\y)+|\\m)*a",
    u"(?:\\y\\Y)*",
    u"(?:(?=a)\\y(?!b))+a",
    u"x(?:$|\\y)*",
    u"(?:\\m(?:\\M|^)*)+b",
    u"((\\y)*)*",
    // Chains of constraints across alternatives, which multiply paths.
    u"(?:\\M\\M|\\Ma){12}",
    u"(\\M\\M|\\Ma)\\1{0,2}",
    u"(?:\\y\\y|\\ya){5}",
    u"(?:\\y|\\m\\M)(?:\\y|\\m\\M)(?:\\y|\\m\\M)(?:\\y|\\m\\M)",
    // Nests of quantified groups that match empty.
    u"(a*)(?:(?:(\\1?))+){2,}\\1",
    u"(b?)(?:(?:\\1b*){0,2}){2,}",
    u"((a*)*)*b",
    u"(?:(?:a?)+){2,}",
    // Directors and embedded options.
    u"***=a.b(",
    u"***=",
    u"***:a",
    u"***?",
    u"***x",
    u"**",
    u"***",
    u"(?i)abc",
    u"(?ix) a b c",
    u"(?x)a # comment\nb",
    u"(?x)[ a]",
    u"(?x)a {2}",
    u"(?x)a{ 2}",
    u"(?I)a",
    u"(?i",
    u"(?i-)",
    u"a(?i)",
    u"(?c)a",
    u"(?q)a.b",
    u"(?qi)A",
    u"(?t)a",
    u"(?m)a",
    u"(?mx) ^ a $",
    u"(?e)a|b",
    u"(?b)a|b",
    u"***:(?i)a",
    // Extended syntax.
    u"(?e)a{,3}",
    u"(?e)a)",
    u"(?e))",
    u"(?e)a{2}",
    u"(?e)a{2,1}",
    u"(?e)\\d",
    u"(?e)\\(",
    u"(?e)a\\1",
    u"(?e)(a)\\1",
    u"(?e)a*?",
    u"(?e)(?:a)",
    u"(?e)[\\d]",
    u"(?e)a+?",
    u"(?e)a|*b",
    u"(?e)()",
    u"(?e)a||b",
    u"(?e)^*",
    u"(?e)a**",
    u"(?e)[[:alpha:]]",
    u"(?e)\\y",
    u"(?e)a{1,2}{3}",
    // Basic syntax.
    u"(?b)a",
    u"(?b)a*",
    u"(?b)*a",
    u"(?b)a\\{2\\}",
    u"(?b)a\\{2,3\\}",
    u"(?b)a{2}",
    u"(?b)\\(a\\)",
    u"(?b)\\(a\\)\\1",
    u"(?b)\\(^a\\)",
    u"(?b)\\(a$\\)",
    u"(?b)a|b",
    u"(?b)a+",
    u"(?b)a?",
    u"(?b)^*a",
    u"(?b)\\(*a\\)",
    u"(?b)a\\{2",
    u"(?b)a\\{2\\",
    u"(?b)\\(a",
    u"(?b)a\\)",
    u"(?b)\\1",
    u"(?b)\\<a\\>",
    u"(?b)\\a",
    u"(?b)[\\]",
    u"(?b)a$b",
    u"(?b)^a^",
    u"(?b)\\(\\)",
    u"(?b)a**",
    u"(?b)\\{1\\}",
    u"(?b)a\\{1,2\\}\\{3\\}",
    // Words and mixed content from the translators' kind of patterns.
    u"^(abd|al|el|ul)[-\\s]?",
    u"(?i)^(mc|mac)([a-z]+)$",
    u"([a-z]+)\\s+\\1",
    u"^[\\u0621-\\u064a]+$",
    u"[\\u0600-\\u06ff]{2,}(\\s[\\u0600-\\u06ff]+)*",
    u"(?:bin|ibn|ben)\\s",
    u"\\m(van|von|de|la)\\M",
    u"^\\s*(\\w+)\\s*,\\s*(\\w+)\\s*$",
    u"([^,]+),([^,]*)",
    u"(a|ab)(c|bcd)(d*)",
    u"(a+)+b",
    u"((a|b)*?c)+",
    u"(?n)^(.*)$",
    u"(.)(?!\\1)",
    u"x*y+z?",
    u"(?:a{2}){3}",
    u"(a{2}){3}",
};

// The outcome of one compile as plain values, so it stays usable after the regex_t has been
// released. When err is not 0, nsub and props keep their zeros and say nothing about the pattern.
struct Compiled {
  int err = 0;
  size_t nsub = 0;
  long props = 0;
};

// Compiles one pattern, copies out what the comparison needs and releases the record before
// returning, so callers own nothing.
Compiled compile(const std::u16string& p) {
  regex_t re{};
  std::vector<unsigned short> units(p.begin(), p.end());
  // An empty vector may return a null data pointer, and qd_regcomp refuses a null pattern with
  // REG_INVARG even at length 0. Pointing at this dummy unit lets the empty pattern through as a
  // real, valid case.
  static const unsigned short none = 0;
  Compiled out;
  out.err = qd_regcomp(&re, units.empty() ? &none : units.data(), units.size(), REG_ARE);
  if (out.err == 0) {
    out.nsub = re.re_nsub;
    out.props = re.re_props;
  }
  // Runs after a refusal too: a failed compile leaves an empty record, and releasing that does
  // nothing.
  qd_regfree(&re);
  return out;
}

// qd_regerror cuts a text that does not fit but still terminates it, so the buffer always holds a
// proper string. The engine's messages are far shorter than 128 characters, and a cut one would
// fail the comparison with tclsh's full text.
std::string error_text(int code) {
  char buffer[128];
  qd_regerror(code, nullptr, buffer, sizeof buffer);
  return buffer;
}

// One line per pattern: "E <text>" or "OK <nsub> <flag names>". The
// patterns travel as hexadecimal units, one pattern a line.
std::vector<std::string> ask_tcl(const std::vector<std::u16string>& patterns) {
  std::ostringstream input;
  for (const std::u16string& p : patterns) {
    // The pattern a|b is sent as "61 7c 62 ". Hexadecimal keeps a newline inside a pattern, as in
    // the (?x) comment entry, from splitting it over two input lines, and spares the pipe any
    // question of encoding. The cast makes the stream print a number for the unit.
    for (char16_t u : p) input << std::hex << unsigned(u) << ' ';
    // Written for the empty pattern as well: its blank line makes gets return 0, not the -1 of end
    // of input, so the script still answers it and the answers stay in step.
    input << "\n";
  }
  // The script rebuilds each pattern from its units and prints exactly one line for it. The "--"
  // stops a pattern that begins with "-", which the random pieces can produce, from being read as
  // a switch. On an error, regsub drops everything up to the first colon and space, leaving the
  // bare text that qd_regerror also gives. On success the nested list of flag names is joined into
  // plain words.
  const qdtest::ProcessResult run = qdtest::RunTclScript(
      "while {[gets stdin line] >= 0} {\n"
      "  set p {}; foreach h $line { append p [format %c 0x$h] }\n"
      "  if {[catch {regexp -about -- $p} m]} { regsub {^[^:]*: } $m {} m; puts \"E $m\"\n"
      "  } else { puts \"OK [lindex $m 0] [join [lindex $m 1]]\" }\n"
      "}\n",
      {}, input.str());
  // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
  // After a failed run the caller's count check stops the comparison if answers are missing.
  EXPECT_TRUE(qdtest::RanSuccessfully(run));
  return qdtest::OutputLines(run.output);
}

// Makes a pattern readable in a failure message: printable ASCII stays as it is, and any other
// unit becomes its four hexadecimal digits, so a newline shows as <000A>.
std::string printable(const std::u16string& p) {
  std::string s;
  for (char16_t u : p) {
    if (u >= 0x20 && u < 0x7F) {
      s += char(u);
    } else {
      char buf[16];
      std::snprintf(buf, sizeof buf, "<%04X>", unsigned(u));
      s += buf;
    }
  }
  return s;
}

// Turns tclsh's flag names into the bit mask that re_props uses. The position in kNames is the bit
// number, so the order must not change: "REG_UBACKREF REG_UNONPOSIX" gives bits 0 and 7, which is
// 0x81. An empty list gives 0.
long tcl_bits(const std::string& names) {
  static const char* const kNames[] = {
      "REG_UBACKREF", "REG_ULOOKAHEAD",  "REG_UBOUNDS",     "REG_UBRACES",   "REG_UBSALNUM",
      "REG_UPBOTCH",  "REG_UBBS",        "REG_UNONPOSIX",   "REG_UUNSPEC",   "REG_UUNPORT",
      "REG_ULOCALE",  "REG_UEMPTYMATCH", "REG_UIMPOSSIBLE", "REG_USHORTEST",
  };
  std::set<std::string> reported;
  std::istringstream words(names);
  for (std::string word; words >> word;) reported.insert(word);
  long bits = 0;
  for (size_t bit = 0; bit < sizeof(kNames) / sizeof(kNames[0]); bit++) {
    if (reported.count(kNames[bit]) != 0) bits |= 1L << bit;
  }
  return bits;
}

void compare_with_tcl(const std::vector<std::u16string>& patterns) {
  std::vector<std::string> answers = ask_tcl(patterns);
  // Answers are matched to patterns by position alone, so one lost or extra line would pair every
  // later pattern with the wrong answer.
  ASSERT_EQ(answers.size(), patterns.size());
  for (size_t i = 0; i < patterns.size(); i++) {
    Compiled ours = compile(patterns[i]);
    std::string where = "pattern #" + std::to_string(i) + " «" + printable(patterns[i]) + "»";
    const std::string& tcl = answers[i];
    if (tcl.rfind("E ", 0) == 0) {
      // An accepted pattern is compared as the word "accepted", so a disagreement shows tclsh's
      // message beside it instead of the text for code 0.
      EXPECT_EQ(ours.err == 0 ? std::string("accepted") : error_text(ours.err), tcl.substr(2))
          << where;
      continue;
    }
    ASSERT_EQ(tcl.rfind("OK ", 0), 0u) << where << ": " << tcl;
    // Reported separately and skipped, because the zero nsub and props of a refused pattern would
    // only add misleading mismatches.
    if (ours.err != 0) {
      ADD_FAILURE() << where << ": refused with «" << error_text(ours.err) << "», tclsh accepts";
      continue;
    }
    // For "OK 1 REG_UBACKREF" this reads 1 as the group count and leaves " REG_UBACKREF" in names.
    // The leading space does no harm, as tcl_bits splits on whitespace.
    std::istringstream fields(tcl.substr(3));
    size_t nsub = 0;
    fields >> nsub;
    std::string names;
    std::getline(fields, names);
    EXPECT_EQ(ours.nsub, nsub) << where;
    EXPECT_EQ(ours.props, tcl_bits(names)) << where << " tcl:" << names;
  }
}

TEST(RegcompTcl, CorpusAgreesWithTcl) {
  std::vector<std::u16string> patterns(std::begin(kCorpus), std::end(kCorpus));
  // Notices if a large part of the table is lost, which the comparison itself would not, as it
  // passes on any number of agreeing patterns.
  EXPECT_GE(patterns.size(), 300u);
  compare_with_tcl(patterns);
}

} // namespace

// Random sequences of constructs, most of them malformed in some way, in
// every syntax: the shapes nobody thinks of listing.
TEST(RegcompTcl, RandomPatternsAgreeWithTcl) {
  // Whole atoms are mixed with lone halves such as "(", "[" and "\\", so a sequence can close by
  // chance or stay broken, and neighbours can fuse into a new construct.
  const char16_t* const pieces[] = {
      u"a",   u"b",   u"x",           u"(",     u")",   u"(?:",   u"|",      u"*",    u"+",
      u"?",   u"*?",  u"{2}",         u"{1,3}", u"{0}", u"{2,}?", u"[a-c]",  u"[^b]", u"^",
      u"$",   u"\\1", u"\\2",         u"(?=",   u"(?!", u".",     u"\\d",    u"\\w",  u"\\y",
      u"\\m", u"\\M", u"[[:alpha:]]", u"[]",    u"\\",  u"{",     u"}",      u"[",    u"-",
      u"]",   u"\\(", u"\\)",         u"\\{",   u"\\}", u"(a)",   u"(?:b)*", u"\\A",  u"\\Z",
  };
  // The empty prefix is listed twice, so two patterns in seven on average use the plain advanced
  // syntax.
  const char16_t* const prefixes[] = {u"", u"", u"(?b)", u"(?e)", u"(?i)", u"(?n)", u"(?x)"};
  // The fixed seed repeats the same patterns on each run with a given standard library, so a
  // reported index can be reproduced.
  std::mt19937 rng(20261221);
  // Returns an index from 0 to n - 1; n must be at least 1, or the subtraction wraps.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::vector<std::u16string> patterns;
  for (int i = 0; i < 1500; i++) {
    std::u16string p = prefixes[pick(std::size(prefixes))];
    // pick(8) gives 0 to 7, so a pattern has 1 to 8 pieces after its prefix.
    for (size_t k = 1 + pick(8); k > 0; k--) p += pieces[pick(std::size(pieces))];
    patterns.push_back(p);
  }
  compare_with_tcl(patterns);
}

// Where this engine deliberately differs from tclsh: the Unicode property
// classes are its own, and \u takes exactly four digits.
TEST(RegcompTcl, DeliberateDifferences) {
  struct {
    std::u16string pattern;
    int err;
  } cases[] = {
      {u"[[:Lu:]]", 0},     {u"[[:Han:]]", 0},         {u"[[:New_Tai_Lue:]]", 0},
      {u"(?i)[[:Ll:]]", 0}, {u"[[:lu:]]", REG_ECTYPE}, {u"\\u0e9", REG_EESCAPE},
  };
  for (const auto& c : cases) EXPECT_EQ(compile(c.pattern).err, c.err) << printable(c.pattern);
}
