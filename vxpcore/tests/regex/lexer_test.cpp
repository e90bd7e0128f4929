// The lexer over the three syntaxes: a table of patterns with the tokens,
// flags, property bits and errors they must give, and a comparison of the
// escapes and lexical errors of the advanced syntax with tclsh.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reference_program.h"
#include "regex/lexer.h"
#include "regex/test_compiler.h"
#include "tcl_shell.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;
using regex_test::Units;
using regex_test::units;

namespace {

std::string hex_unit(unsigned short c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", c);
  return buf;
}

std::string render(int kind, unsigned short value) {
  auto with_value = [&](const char* name) {
    return std::string(name) + ":" + std::to_string(value);
  };
  switch (kind) {
  case TOK_CHAR:
    return "C:" + (value > 0x20 && value < 0x7F ? std::string(1, char(value)) : hex_unit(value));
  case TOK_DIGIT: return with_value("D");
  case TOK_BACKREF: return with_value("BR");
  case TOK_COLLATE: return "COLL";
  case TOK_EQUIV: return "EQ";
  case TOK_CLASS: return "CLS";
  case TOK_CLOSE: return std::string("CL") + char(value);
  case TOK_RANGE: return "RNG";
  case TOK_LOOKAHEAD: return with_value("LA");
  case TOK_WORDBOUND: return "WB";
  case TOK_NOTWORDBOUND: return "NWB";
  case TOK_STRBEGIN: return "SB";
  case TOK_STREND: return "SE";
  case '(':
  case '[':
  case '*':
  case '+':
  case '?':
  case '}': return std::string(1, char(kind)) + std::to_string(value);
  default: return std::string(1, char(kind));
  }
}

struct Lexed {
  std::string tokens;                // space-separated, end of pattern left out
  std::vector<unsigned short> chars; // values of the character tokens
  bool only_chars = true;
  int err = 0;
  long props = 0;
  int cflags = 0;
};

Lexed lex(const Units& pattern, int flags, int nsubexp = 0) {
  TestCompiler t;
  t.v.pos = pattern.data();
  t.v.end = pattern.data() + pattern.size();
  t.v.cflags = flags;
  t.v.nsubexp = nsubexp;
  Lexed out;
  int ok = lexstart(&t.v);
  for (int guard = 0; ok && t.v.next_kind != TOK_EOS && guard < 1000; guard++) {
    if (!out.tokens.empty()) out.tokens += ' ';
    out.tokens += render(t.v.next_kind, t.v.next_value);
    if (t.v.next_kind == TOK_CHAR)
      out.chars.push_back(t.v.next_value);
    else
      out.only_chars = false;
    ok = next(&t.v);
  }
  EXPECT_EQ(t.v.next_kind, TOK_EOS);
  EXPECT_EQ(next(&t.v) == 0, t.v.err != 0) << "after the end, next keeps reporting the error";
  EXPECT_EQ(t.v.next_kind, TOK_EOS);
  out.err = t.v.err;
  out.props = t.re.re_props;
  out.cflags = t.v.cflags;
  return out;
}

constexpr int BRE = 0;
constexpr int ERE = REG_EXTENDED;
constexpr int ARE = REG_ARE;

struct Case {
  std::u16string pattern;
  int flags;
  int nsubexp;
  const char* tokens; // expected tokens; ignored on error
  int err;
  long props = 0;  // bits that must be set
  int cflags = -1; // flags in force afterwards; -1: the flags given
};

const Case kCases[] = {
    // Directors.
    {u"***=a.b", ARE, 0, "C:a C:. C:b", 0, REG_INFO_NONPOSIX, REG_LITERAL},
    {u"***:x\\d", BRE, 0, "C:x [1 CLS C:d C:i C:g C:i C:t CL: ]", 0, REG_INFO_NONPOSIX, ARE},
    {u"***?", ARE, 0, "", REG_BADPAT},
    {u"***x", ARE, 0, "", REG_BADRPT},
    {u"**", ARE, 0, "*1 *1", 0},
    {u"**", BRE, 0, "C:* *1", 0},
    {u"***", ARE, 0, "*1 *1 *1", 0},
    // Embedded options.
    {u"(?i)abc", ARE, 0, "C:a C:b C:c", 0, REG_INFO_NONPOSIX, ARE | REG_ICASE},
    {u"(?ix) a b\tc # note", ARE, 0, "C:a C:b C:c", 0, REG_INFO_NONPOSIX,
     ARE | REG_ICASE | REG_FREEFORM},
    {u"(?I)a", ARE, 0, "", REG_BADOPT},
    {u"(?i", ARE, 0, "", REG_BADOPT},
    {u"(?i-)", ARE, 0, "", REG_BADOPT},
    {u"a(?i)", ARE, 0, "", REG_BADRPT},
    {u"(?b)a\\{2\\}", ARE, 0, "C:a { D:2 }1", 0, REG_INFO_BOUNDS, BRE},
    {u"(?e)a{2}", ARE, 0, "C:a { D:2 }1", 0, 0, ERE},
    {u"(?q)a.(", ARE, 0, "C:a C:. C:(", 0, 0, REG_LITERAL},
    {u"(?xq) a", ARE, 0, "C:U+0020 C:a", 0, 0, REG_LITERAL},
    {u"(?n)a", ARE, 0, "C:a", 0, 0, ARE | REG_NEWLINE},
    {u"(?pw)a", ARE, 0, "C:a", 0, 0, ARE | REG_NLANCHOR},
    {u"(?i)(?c)", ARE, 0, "", REG_BADRPT},
    {u"(?i)x", ERE, 0, "(1 ?1 C:i ) C:x", 0},
    {u"(?:a)", ARE, 0, "(0 C:a )", 0},
    // Literal and start-anchored patterns.
    {u"a.b\\", REG_LITERAL, 0, "C:a C:. C:b C:\\", 0},
    {u"ab", ARE | REG_STARTONLY, 0, "SB C:a C:b", 0},
    {u"", ARE | REG_STARTONLY, 0, "SB", 0},
    // Bounds.
    {u"a{,3}", ERE, 0, "C:a C:{ C:, C:3 C:}", 0, REG_INFO_BRACES | REG_INFO_UNSPEC},
    {u"a{3", ERE, 0, "", REG_EBRACE},
    {u"a{3x}", ERE, 0, "", REG_BADBR},
    {u"a{2,3}?", ARE, 0, "C:a { D:2 , D:3 }0", 0, REG_INFO_BOUNDS | REG_INFO_NONPOSIX},
    {u"a{2,3}?", ERE, 0, "C:a { D:2 , D:3 }1 ?1", 0},
    {u"x{ 2 }", ARE | REG_FREEFORM, 0, "C:x { D:2 }1", 0},
    {u"a\\{2\\}", BRE, 0, "C:a { D:2 }1", 0, REG_INFO_BOUNDS},
    {u"a{2}", BRE, 0, "C:a C:{ C:2 C:}", 0},
    {u"a\\{2}", BRE, 0, "", REG_BADBR},
    {u"a\\{2\\", BRE, 0, "", REG_BADBR},
    // Character escapes.
    {u"\\x41", ARE, 0, "C:A", 0, REG_INFO_UNPORT},
    {u"\\x10041", ARE, 0, "C:A", 0},
    {u"\\u00e9", ARE, 0, "C:U+00E9", 0},
    {u"\\u0e9", ARE, 0, "", REG_EESCAPE},
    {u"\\U0001d11e", ARE, 0, "C:U+D11E", 0},
    {u"\\U0001d11", ARE, 0, "", REG_EESCAPE},
    {u"\\x", ARE, 0, "", REG_EESCAPE},
    {u"\\xg", ARE, 0, "", REG_EESCAPE},
    {u"\\a\\b\\B\\e\\f\\n\\r\\t\\v", ARE, 0,
     "C:U+0007 C:U+0008 C:\\ C:U+001B C:U+000C C:U+000A C:U+000D C:U+0009 C:U+000B", 0,
     REG_INFO_LOCALE | REG_INFO_UNPORT},
    {u"\\cA\\c[", ARE, 0, "C:U+0001 C:U+001B", 0, REG_INFO_UNPORT},
    {u"\\c", ARE, 0, "", REG_EESCAPE},
    {u"\\012\\0\\08", ARE, 0, "C:U+000A C:U+0000 C:U+0000 C:8", 0, REG_INFO_UNPORT},
    {u"\\q", ARE, 0, "", REG_EESCAPE},
    {u"\\", ARE, 0, "", REG_EESCAPE},
    {u"\\*\\\u00e9", ARE, 0, "C:* C:U+00E9", 0},
    // Digit escapes: back-references or octal.
    {u"(a)\\1", ARE, 1, "(1 C:a ) BR:1", 0, REG_INFO_BACKREF},
    {u"(a)\\12", ARE, 1, "(1 C:a ) C:U+000A", 0},
    {u"(a)\\9", ARE, 1, "(1 C:a ) BR:9", 0},
    {u"\\81", ARE, 0, "", REG_EESCAPE},
    {u"\\11", ARE, 11, "BR:11", 0},
    {u"\\1000", ARE, 1, "C:@ C:0", 0},
    // A number that wraps past 16 bits names no group: read as octal.
    {u"\\65537", ARE, 1, "C:U+01AD C:3 C:7", 0},
    // Class shorthands.
    {u"\\d", ARE, 0, "[1 CLS C:d C:i C:g C:i C:t CL: ]", 0, REG_INFO_LOCALE},
    {u"\\W+", ARE, 0, "[0 CLS C:a C:l C:n C:u C:m CL: C:_ ] +1", 0},
    {u"[\\d-]", ARE, 0, "[1 CLS C:d C:i C:g C:i C:t CL: C:- ]", 0, REG_INFO_BRACKETBS},
    {u"[\\s\\n]", ARE, 0, "[1 CLS C:s C:p C:a C:c C:e CL: C:U+000A ]", 0},
    {u"[\\D]", ARE, 0, "", REG_EESCAPE},
    {u"[\\y]", ARE, 0, "", REG_EESCAPE},
    {u"[\\1]", ARE, 0, "", REG_EESCAPE},
    {u"[\\", ARE, 0, "", REG_EESCAPE},
    {u"[\\d", ARE, 0, "", REG_EBRACK},
    {u"[\\d]", ERE, 0, "[1 C:\\ C:d ]", 0, REG_INFO_BRACKETBS},
    // Brackets.
    {u"[]a]", ARE, 0, "[1 C:] C:a ]", 0},
    {u"[^]a]", ARE, 0, "[0 C:] C:a ]", 0},
    {u"[a-]", ARE, 0, "[1 C:a C:- ]", 0},
    {u"[-a]", ARE, 0, "[1 C:- C:a ]", 0},
    {u"[a-z]", ARE, 0, "[1 C:a RNG C:z ]", 0},
    {u"[[.hyphen.][=a=][:alpha:]]", ARE, 0,
     "[1 COLL C:h C:y C:p C:h C:e C:n CL. EQ C:a CL= CLS C:a C:l C:p C:h C:a CL: ]", 0,
     REG_INFO_LOCALE},
    {u"[[.].]]", ARE, 0, "[1 COLL C:] CL. ]", 0},
    {u"[a[b]", ARE, 0, "[1 C:a C:[ C:b ]", 0},
    {u"[a", ARE, 0, "", REG_EBRACK},
    {u"[a[", ARE, 0, "", REG_EBRACK},
    {u"[[:alpha", ARE, 0, "", REG_EBRACK},
    {u"[[:alpha:]", ARE, 0, "", REG_EBRACK},
    {u"[[:<:]]x[[:>:]]", ARE, 0, "< C:x >", 0, REG_INFO_NONPOSIX},
    {u"[[:<:]]", BRE, 0, "<", 0},
    // Operators of the extended and advanced syntaxes.
    {u"a*?b+?c??", ARE, 0, "C:a *0 C:b +0 C:c ?0", 0, REG_INFO_NONPOSIX},
    {u"a*?", ERE, 0, "C:a *1 ?1", 0},
    {u"a|b.^$", ERE, 0, "C:a | C:b . ^ $", 0},
    {u"(?:a)(?=b)(?!c)", ARE, 0, "(0 C:a ) LA:1 C:b ) LA:0 C:c )", 0, REG_INFO_LOOKAHEAD},
    {u"(?", ARE, 0, "", REG_BADRPT},
    {u"a(?x", ARE, 0, "", REG_BADRPT},
    {u"(?#comment)a", ARE, 0, "C:a", 0},
    {u"(?#abc", ARE, 0, "", 0},
    {u"(?#a)(?#b)c", ARE, 0, "C:c", 0},
    {u"()", ERE, 0, "(1 )", 0, REG_INFO_UNSPEC},
    {u"(a)", ARE | REG_NOSUB, 0, "(0 C:a )", 0},
    {u"(a)", ARE | REG_NOCAPTURE, 0, "(0 C:a )", 0},
    {u"\\y\\Y\\A\\Z\\m\\M", ARE, 0, "WB NWB SB SE < >", 0},
    {u"\\a", ERE, 0, "C:a", 0, REG_INFO_BSALNUM | REG_INFO_UNSPEC},
    {u"a)", ERE, 0, "C:a )", 0},
    {u"a b # c\n d", ARE | REG_FREEFORM, 0, "C:a C:b C:d", 0, REG_INFO_NONPOSIX},
    {u"a\u3000b", ARE | REG_FREEFORM, 0, "C:a C:U+3000 C:b", 0},
    // Basic syntax.
    {u"*a", BRE, 0, "C:* C:a", 0},
    {u"\\(*a\\)", BRE, 0, "(1 C:* C:a )", 0},
    {u"^*", BRE, 0, "^ C:*", 0},
    {u"a^b", BRE, 0, "C:a C:^ C:b", 0},
    {u"\\(^a$\\)", BRE, 0, "(1 ^ C:a $ )", 0, REG_INFO_UNSPEC},
    {u"a$b$", BRE, 0, "C:a C:$ C:b $", 0},
    {u"a+?|{(", BRE, 0, "C:a C:+ C:? C:| C:{ C:(", 0},
    {u"\\1\\<\\>", BRE, 0, "BR:1 < >", 0, REG_INFO_BACKREF | REG_INFO_NONPOSIX},
    {u"\\a\\.", BRE, 0, "C:a C:.", 0, REG_INFO_BSALNUM},
    {u"\\(a\\)", BRE | REG_NOSUB, 0, "(0 C:a )", 0},
    {u"a\\", BRE, 0, "", REG_EESCAPE},
};

TEST(Lexer, EdgeCases) {
  for (const Case& c : kCases) {
    Units pattern = units(c.pattern);
    Lexed got = lex(pattern, c.flags, c.nsubexp);
    std::string where =
        "pattern #" + std::to_string(&c - kCases) + " flags " + std::to_string(c.flags);
    EXPECT_EQ(got.err, c.err) << where;
    if (c.err == 0) {
      EXPECT_EQ(got.tokens, c.tokens) << where;
      EXPECT_EQ(got.props & c.props, c.props) << where;
      EXPECT_EQ(got.cflags, c.cflags < 0 ? c.flags : c.cflags) << where;
    }
  }
}

// Every prefix of every pattern, in several syntaxes, still lexes to an end or an error without reading past the end (the
// sanitizer build checks the reads: each prefix lives in a buffer of its own
// size).
TEST(Lexer, TruncatedPatternsEndCleanly) {
  for (const Case& c : kCases) {
    for (int flags : {c.flags, BRE, ERE, ARE, ARE | REG_FREEFORM}) {
      for (size_t n = 0; n <= c.pattern.size(); n++) {
        Units prefix(c.pattern.begin(), c.pattern.begin() + long(n));
        lex(prefix, flags, 1);
      }
    }
  }
}

// Random patterns over the characters that matter to the lexer, in every
// syntax and with the flags that change lexing: each run must end (lex
// checks that an error leaves only end of pattern), and an error-free run
// must have consumed the pattern to its end.
TEST(Lexer, RandomPatternsEndCleanly) {
  const std::u16string alphabet = u"\\\\[]{}()*+?.^$|-:=#!,<>019abcdexyuUDWswAZmMY \n\u00e9";
  const int flag_sets[] = {BRE,
                           ERE,
                           ARE,
                           ARE | REG_FREEFORM,
                           ARE | REG_ICASE | REG_STARTONLY,
                           REG_LITERAL,
                           BRE | REG_NOSUB};
  std::mt19937 rng(7);
  for (int n = 0; n < 4000; n++) {
    Units pattern(std::uniform_int_distribution<size_t>(0, 14)(rng));
    for (unsigned short& u : pattern) {
      u = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    }
    if (n % 4 == 0 && pattern.size() >= 2) pattern[0] = '(', pattern[1] = '?'; // options
    for (int flags : flag_sets) {
      TestCompiler t;
      t.v.pos = pattern.data();
      t.v.end = pattern.data() + pattern.size();
      t.v.cflags = flags;
      int tokens = 0;
      for (int ok = lexstart(&t.v); ok && t.v.next_kind != TOK_EOS; ok = next(&t.v)) {
        ASSERT_LT(++tokens, 200) << "lexing does not end";
      }
      if (t.v.err == 0) {
        EXPECT_EQ(t.v.pos, t.v.end);
        EXPECT_EQ(t.v.saved_pos, nullptr) << "a substitution is still active";
      }
    }
  }
}

// Every field a lexing step leaves, the same in two lexers of one pattern.
void expect_same_lexer_state(const TestCompiler& a, const TestCompiler& b, const Units& pattern) {
  ASSERT_EQ(a.v.next_kind, b.v.next_kind);
  ASSERT_EQ(a.v.next_value, b.v.next_value);
  ASSERT_EQ(a.v.prev_kind, b.v.prev_kind);
  ASSERT_EQ(a.v.pos - pattern.data(), b.v.pos - pattern.data());
  ASSERT_EQ(a.v.context, b.v.context);
  ASSERT_EQ(a.v.err, b.v.err);
  ASSERT_EQ(a.re.re_props, b.re.re_props);
}

// Plain characters of the extended syntaxes take a short path through the
// lexer that free-form spacing turns off. Without spaces or '#' in the
// pattern, spacing changes nothing, so both lexers must agree call by call.
TEST(Lexer, ShortPathAgreesWithFreeFormLexing) {
  const std::u16string alphabet =
      u"\\[]{}()*+?.^$|-:=!,<>019abcdexyzuUDWswAZmMY_~{|}`@\u00e9\u0628\u062a\uffff";
  const int flag_sets[] = {ERE, ARE, ARE | REG_ICASE, ARE | REG_STARTONLY, ERE | REG_NOSUB};
  std::mt19937 rng(11);
  for (int n = 0; n < 3000; n++) {
    Units pattern(std::uniform_int_distribution<size_t>(0, 16)(rng));
    for (unsigned short& u : pattern) {
      u = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    }
    for (int flags : flag_sets) {
      TestCompiler a, b;
      for (TestCompiler* t : {&a, &b}) {
        t->v.pos = pattern.data();
        t->v.end = pattern.data() + pattern.size();
      }
      a.v.cflags = flags;
      b.v.cflags = flags | REG_FREEFORM;
      int oka = lexstart(&a.v);
      int okb = lexstart(&b.v);
      for (int step = 0;; step++) {
        SCOPED_TRACE(::testing::Message()
                     << "pattern " << n << " flags " << flags << " step " << step);
        ASSERT_EQ(oka, okb);
        ASSERT_NO_FATAL_FAILURE(expect_same_lexer_state(a, b, pattern));
        ASSERT_EQ(a.v.cflags | REG_FREEFORM, b.v.cflags);
        if (!oka || a.v.next_kind == TOK_EOS) break;
        ASSERT_LT(step, 200) << "lexing does not end";
        oka = next(&a.v);
        okb = next(&b.v);
      }
    }
  }
}

// The parser's inline lexing of plain characters and '|' must leave every
// field as next() does.
TEST(Lexer, InlinePathAgreesWithNext) {
  const std::u16string alphabet =
      u"\\[]{}()*+?.^$|-:=!,<>019abcdexyzuUDWswAZmMY_~{|}`@ #\u00e9\u0628\u062a\uffff";
  const int flag_sets[] = {ERE, ARE, ARE | REG_ICASE, ARE | REG_STARTONLY, ARE | REG_FREEFORM, 0};
  std::mt19937 rng(12);
  for (int n = 0; n < 3000; n++) {
    Units pattern(std::uniform_int_distribution<size_t>(0, 16)(rng));
    for (unsigned short& u : pattern) {
      u = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - 1)(rng)];
    }
    for (int flags : flag_sets) {
      TestCompiler a, b;
      for (TestCompiler* t : {&a, &b}) {
        t->v.pos = pattern.data();
        t->v.end = pattern.data() + pattern.size();
        t->v.cflags = flags;
      }
      int oka = lexstart(&a.v);
      int okb = lexstart(&b.v);
      for (int step = 0;; step++) {
        SCOPED_TRACE(::testing::Message()
                     << "pattern " << n << " flags " << flags << " step " << step);
        ASSERT_EQ(oka, okb);
        ASSERT_NO_FATAL_FAILURE(expect_same_lexer_state(a, b, pattern));
        if (!oka || a.v.next_kind == TOK_EOS) break;
        ASSERT_LT(step, 200) << "lexing does not end";
        oka = next_inline(&a.v);
        okb = next(&b.v);
      }
    }
  }
}

// Runs `body` in tclsh once for each pattern, with the pattern in $p and the
// characters the lexer produced in $s; returns one output line per pattern.
// Patterns travel as hexadecimal units so that no quoting is needed.
std::vector<std::string> run_tcl(const std::vector<Units>& patterns,
                                 const std::vector<Lexed>& lexed, const std::string& body) {
  std::ostringstream input;
  for (size_t i = 0; i < patterns.size(); i++) {
    for (unsigned short u : patterns[i]) input << std::hex << u << ' ';
    input << ";";
    for (unsigned short u : lexed[i].chars) input << ' ' << std::hex << u;
    input << "\n";
  }
  const qdtest::ProcessResult run = qdtest::RunTclScript(
      "proc text {hex} { set s {}; foreach h $hex { append s [format %c 0x$h] }; return $s }\n"
      "while {[gets stdin line] >= 0} {\n"
      "  set parts [split $line \\;]\n"
      "  set p [text [lindex $parts 0]]; set s [text [lindex $parts 1]]\n" +
          body + "\n}\n",
      {}, input.str());
  EXPECT_TRUE(qdtest::RanSuccessfully(run));
  return qdtest::OutputLines(run.output);
}

// tclsh runs the advanced syntax independently. Patterns made only of
// character tokens must match exactly the characters the lexer produced, and
// patterns the lexer refuses must be refused by tclsh with the same text.
// Where this engine deliberately differs, no case is listed: tclsh takes 1-4
// digits after \u, keeps \x and \U values above 16 bits, treats a backslash
// before a non-ASCII letter as an error, and lets a back-reference number
// that wraps past 16 bits stand for a small one.
TEST(Lexer, AdvancedEscapesAgreeWithTcl) {
  struct TclCase {
    std::u16string pattern;
    int err;
  } cases[] = {
      {u"\\x41\\u00e9\\uFFFD", 0},
      {u"\\012\\0\\07", 0},
      {u"\\a\\b\\B\\e\\f\\n\\r\\t\\v", 0},
      {u"\\cA\\c[\\c@", 0},
      {u"\\*\\.\\-\\_", 0},
      {u"***=a.b(", 0},
      {u"(?i)abc", 0},
      {u"(?x) a b  c", 0},
      {u"(?#x)a(?#y)", 0},
      {u"\\1000", 0},
      {u"\\0777", 0},
      {u"\\81", REG_EESCAPE},
      {u"[\\D]", REG_EESCAPE},
      {u"[\\y]", REG_EESCAPE},
      {u"\\q", REG_EESCAPE},
      {u"\\", REG_EESCAPE},
      {u"\\c", REG_EESCAPE},
      {u"\\xz", REG_EESCAPE},
      {u"a(?i)", REG_BADRPT},
      {u"(?I)a", REG_BADOPT},
      {u"(?i", REG_BADOPT},
      {u"***?", REG_BADPAT},
      {u"***x", REG_BADRPT},
      {u"a{3", REG_EBRACE},
      {u"a{3x}", REG_BADBR},
      {u"[a", REG_EBRACK},
      {u"[a[", REG_EBRACK},
      {u"[[:alpha", REG_EBRACK},
      {u"(?", REG_BADRPT},
      {u"(?y)", REG_BADOPT},
      {u"a{1,2", REG_EBRACE},
      {u"(?b)a\\{1", REG_EBRACE},
      {u"(?e)[a", REG_EBRACK},
  };
  const std::map<int, std::string> texts = {
      {REG_EESCAPE, "invalid escape \\ sequence"}, {REG_BADRPT, "quantifier operand invalid"},
      {REG_BADOPT, "invalid embedded option"},     {REG_BADPAT, "invalid regexp (reg version 0.8)"},
      {REG_EBRACE, "braces {} not balanced"},      {REG_BADBR, "invalid repetition count(s)"},
      {REG_EBRACK, "brackets [] not balanced"},
  };
  std::vector<Units> patterns;
  std::vector<Lexed> lexed;
  for (const TclCase& c : cases) {
    patterns.push_back(units(c.pattern));
    lexed.push_back(lex(patterns.back(), ARE));
  }
  std::vector<std::string> answers = run_tcl(
      patterns, lexed,
      "  if {[catch {regexp -inline -- $p $s} m]} { regsub {^[^:]*: } $m {} m; puts \"E $m\"\n"
      "  } else { puts \"M [expr {[lindex $m 0] eq $s}]\" }");
  ASSERT_EQ(answers.size(), patterns.size());
  for (size_t i = 0; i < patterns.size(); i++) {
    std::string where = "tcl case #" + std::to_string(i);
    ASSERT_EQ(lexed[i].err, cases[i].err) << where;
    if (cases[i].err != 0) {
      EXPECT_EQ(answers[i], "E " + texts.at(cases[i].err)) << where;
    } else {
      ASSERT_TRUE(lexed[i].only_chars) << where;
      EXPECT_EQ(answers[i], "M 1") << where << " (" << lexed[i].tokens << ")";
    }
  }
}

// The property bits the lexer notes, against tclsh's report of the same
// patterns (regexp -about), in all three syntaxes (chosen by embedded
// options). tclsh reports the whole compilation, so the bits only the later
// stages set are left out of the comparison: empty match, impossible,
// shortest, and the locale bit of word constraints (which build the class
// [[:alnum:]_]). The patterns use no ranges, collating names or empty
// branches, the other constructs that set bits after lexing.
TEST(Lexer, PropertyBitsAgreeWithTcl) {
  const std::u16string patterns16[] = {
      u"(?e)a{,3}",    u"(?b)a\\{2\\}", u"(?b)\\(a\\)\\1",
      u"(?b)\\a",      u"x*?",          u"a{2,3}?",
      u"(?=a)b",       u"(?!a)b",       u"[\\d]",
      u"[\\s\\w]",     u"\\x41",        u"\\e",
      u"\\a",          u"\\y",          u"\\Y",
      u"[[:<:]]a",     u"(?x) a b",     u"a(?#c)b",
      u"***=a.b",      u"***:a",        u"(?b)\\(^a\\)",
      u"(?b)\\(a$\\)", u"()",           u"[[:alpha:]]",
      u"[[=a=]]",      u"\\Aa\\Z",      u"\\m\\M",
      u"(a)\\1",       u"\\0",          u"\\cA",
      u"\\u00e9",      u"(?e)\\d",      u"a|b",
      u"\\d+",         u"\\W",          u"[a]",
      u"(?i)a",        u"(?e)a{2}",     u"(?b)a{2}",
      u"(?b)*a",       u"a{1}b{2}",     u"(?e)\\(",
      u"(?:a)",        u"\\B\\b",
  };
  const char* names[] = {
      "REG_UBACKREF", "REG_ULOOKAHEAD",  "REG_UBOUNDS",     "REG_UBRACES",   "REG_UBSALNUM",
      "REG_UPBOTCH",  "REG_UBBS",        "REG_UNONPOSIX",   "REG_UUNSPEC",   "REG_UUNPORT",
      "REG_ULOCALE",  "REG_UEMPTYMATCH", "REG_UIMPOSSIBLE", "REG_USHORTEST",
  };
  std::vector<Units> patterns;
  std::vector<Lexed> lexed;
  for (const std::u16string& p : patterns16) {
    patterns.push_back(units(p));
    lexed.push_back(lex(patterns.back(), ARE));
  }
  std::vector<std::string> answers = run_tcl(
      patterns, lexed,
      "  if {[catch {regexp -about -- $p} m]} { puts ERROR } else { puts [join [lindex $m 1]] }");
  ASSERT_EQ(answers.size(), patterns.size());
  const long later_stages = REG_INFO_EMPTYMATCH | REG_INFO_IMPOSSIBLE | REG_INFO_SHORTEST;
  for (size_t i = 0; i < patterns.size(); i++) {
    std::string where = "pattern #" + std::to_string(i) + " (" + lexed[i].tokens + ")";
    ASSERT_EQ(lexed[i].err, 0) << where;
    ASSERT_NE(answers[i], "ERROR") << where;
    std::set<std::string> reported;
    std::istringstream words(answers[i]);
    for (std::string word; words >> word;) reported.insert(word);
    long tcl = 0;
    for (size_t bit = 0; bit < sizeof(names) / sizeof(names[0]); bit++) {
      if (reported.count(names[bit]) != 0) tcl |= 1L << bit;
    }
    long mask = ~later_stages;
    bool word_constraint = lexed[i].tokens.find('<') != std::string::npos ||
                           lexed[i].tokens.find('>') != std::string::npos;
    if (word_constraint) mask &= ~REG_INFO_LOCALE;
    EXPECT_EQ(lexed[i].props & mask, tcl & mask) << where << " tcl: " << answers[i];
  }
}

} // namespace
