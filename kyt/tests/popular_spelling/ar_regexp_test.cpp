// The name-particle matchers: the particle patterns on the spellings they
// are meant for, degenerate and broken patterns, and every short string
// (and a seeded sample of longer ones) compared with Python's re — the
// start matcher with re.match, the tail matcher through re.match on the
// reversed text with the pattern reversed element by element (group
// alternatives in reverse order). Python backtracks and our matchers do
// not; the cases where that shows are listed.
#include <algorithm>
#include <cstring>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "popular_spelling/ar_regexp.h"
#include "reference_program.h"

namespace {

qd_ustring U(const std::string& s) { return qd_ustring(s.begin(), s.end()); }

// The patterns the candidate collection uses, in its order.
const char* const kPatterns[] = {
    "['`]?abd[iyeaou][lrns]", // 0 Abd
    "l?ah?$",                 // 1 rest of Abdallah
    "['`]?amr$",              // 2 Amr
    "abi",                    // 3
    "ab(ou|oo|uu|u|o)",       // 4 Abu
    "b[ea]ni",                // 5 Bani
    "ben",                    // 6
    "b[ie]n",                 // 7 Bin
    "[uaoe][dl]?d(ine?|een)", // 8 Din (tail)
    "[ea]ll?",                // 9 Alaa
    "[ue]l$",                 // 10 ul, el
    "[uaoe]l?lah?",           // 11 Allah (tail)
    "['`]?att?",              // 12 Atta
    "[ae]l",                  // 13 article
};
constexpr int kAbd = 0, kAbdallahRest = 1, kAbu = 4, kDin = 8, kAlaa = 9, kUlEl = 10,
              kAllahTail = 11, kAtta = 12;

TEST(ArRegexp, ParticlePatternsOnTheirSpellings) {
  struct Case {
    int pattern;
    bool tail;
    const char* text;
    uint32_t expected;
  };
  const Case cases[] = {
      {kAbd, false, "abdul", 5},
      {kAbd, false, "abdurr", 5},
      {kAbd, false, "'abdul", 6},
      {kAbd, false, "`abdel", 6},
      {kAbd, false, "abd", 0},
      {kAbd, false, "''abdul", 0},
      {kAbu, false, "abu", 3},
      {kAbu, false, "abou", 4},
      {kAbu, false, "aboubakr", 4},
      {kAbu, false, "abubakr", 3},
      {kAbu, false, "abul", 3},
      {kAbu, false, "abuu", 4},
      {kAbu, false, "ab", 0},
      {kAbdallahRest, false, "lah", 3},
      {kAbdallahRest, false, "la", 2},
      {kAbdallahRest, false, "ah", 2},
      {kAbdallahRest, false, "h", 0},
      {kAbdallahRest, false, "a", 1},
      {kAbdallahRest, false, "laha", 0},
      {kUlEl, false, "el", 2},
      {kUlEl, false, "ul", 2},
      {kUlEl, false, "ell", 0},
      {kUlEl, false, "ule", 0},
      {kAlaa, false, "allah", 3},
      {kAlaa, false, "al", 2},
      {kAtta, false, "attallah", 3},
      {kAtta, false, "atallah", 2},
      {kDin, true, "uddin", 5},
      {kDin, true, "nuruddin", 5},
      {kDin, true, "nooreddine", 6},
      {kDin, true, "saifuddeen", 6},
      {kDin, true, "odin", 4},
      {kDin, true, "din", 0},
      {kDin, true, "uldin", 5},
      {kAllahTail, true, "ullah", 5},
      {kAllahTail, true, "nasrallah", 5},
      {kAllahTail, true, "abdalla", 4},
      {kAllahTail, true, "ella", 4},
      {kAllahTail, true, "saifullah", 5},
      {kAllahTail, true, "lah", 0},
  };
  for (const Case& c : cases) {
    const qd_ustring text = U(c.text);
    const uint32_t got =
        c.tail ? ar_tail_regexp(text, kPatterns[c.pattern]) : ar_regexp(text, kPatterns[c.pattern]);
    EXPECT_EQ(got, c.expected) << (c.tail ? "tail " : "start ") << kPatterns[c.pattern] << " on "
                               << c.text;
  }
}

TEST(ArRegexp, DegenerateAndBrokenPatternsStayInsideTextAndPattern) {
  struct Case {
    const char* pattern;
    const char* text;
    uint32_t start, tail;
  };
  const Case cases[] = {
      {"", "abc", 0, 0},    {"", "", 0, 0},
      {"a?b?", "cd", 0, 0},                     // only optional elements, nothing consumed
      {"a?b?", "ab", 2, 2}, {"[]", "a", 0, 0},  // a set that lists nothing
      {"[]?a", "a", 1, 1},  {"[ab", "b", 1, 0}, // no "]": to the start matcher the rest is the set,
      {"ab]", "ab]", 3, 0},                     // to the tail matcher everything before it
      {"(a|b", "b", 1, 0},                      // no ")": the tail matcher has no group open
      {"a|b)", "b", 0, 0},  {"abc", "ab", 0, 0}, // text shorter than the pattern
      {"$", "", 0, 0},      {"$", "a", 0, 0},
      {"a$", "a", 1, 0}, // "$" is the start matcher's only
      {"?", "?", 1, 1},     {"??", "", 0, 0},
  };
  for (const Case& c : cases) {
    const qd_ustring text = U(c.text);
    EXPECT_EQ(ar_regexp(text, c.pattern), c.start) << "start \"" << c.pattern << "\" on " << c.text;
    EXPECT_EQ(ar_tail_regexp(text, c.pattern), c.tail)
        << "tail \"" << c.pattern << "\" on " << c.text;
  }
  EXPECT_EQ(ar_regexp(U("a"), nullptr), 0u);
  EXPECT_EQ(ar_tail_regexp(U("a"), nullptr), 0u);
}

TEST(ArRegexp, CharactersOutsideAsciiNeverMatch) {
  // 0x161 has the low byte of 'a'.
  const qd_ustring text = {0x0161, 'b', 'u'};
  EXPECT_EQ(ar_regexp(text, kPatterns[kAbu]), 0u);
  const qd_ustring tail = {'u', 'l', 'l', 'a', 0x0168};
  EXPECT_EQ(ar_tail_regexp(tail, kPatterns[kAllahTail]), 0u);
}

// The texts: every string of up to four characters over the patterns'
// letters, the apostrophe and the grave accent, then a seeded sample of
// joined particle spellings.
std::vector<std::string> ReferenceTexts() {
  std::set<char> letters;
  for (const char* p : kPatterns) {
    for (const char* c = p; *c; ++c) {
      if (!std::strchr("[]()|?$", *c)) letters.insert(*c);
    }
  }
  const std::string alphabet(letters.begin(), letters.end());
  std::vector<std::string> texts = {""};
  for (size_t from = 0, length = 1; length <= 4; ++length) {
    const size_t to = texts.size();
    for (size_t k = from; k < to; ++k) {
      for (char c : alphabet) texts.push_back(texts[k] + c);
    }
    from = to;
  }
  const char* const pieces[] = {
      "abd",  "abdul", "abdur", "abdel", "abu",   "abou",   "aboo", "abo",   "abi",
      "bin",  "ben",   "bani",  "beni",  "al",    "el",     "ul",   "allah", "ullah",
      "alla", "lah",   "la",    "ah",    "uddin", "eddin",  "deen", "dine",  "din",
      "ata",  "att",   "amr",   "'",     "`",     "a",      "e",    "u",     "o",
      "i",    "l",     "d",     "n",     "h",     "rahman", "nur",  "saif",  "nasr"};
  std::mt19937 random(83);
  std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), count(2, 5);
  for (int k = 0; k < 4000; ++k) {
    std::string s;
    for (size_t n = count(random); n > 0; --n) s += pieces[piece(random)];
    texts.push_back(s);
  }
  return texts;
}

// Python's re for every pattern: the start matcher's answer with re.match,
// the tail matcher's with re.match of the reversed pattern on the reversed
// text ("$" is a literal to the tail matcher); each once as written and once
// without backtracking (possessive "?+" and atomic groups, Python 3.11).
// One line per text, four numbers per pattern: start, tail, then the two
// without backtracking.
const char kReference[] = R"PY(
import re, sys, json
def elements(p):
    out = []; i = 0
    while i < len(p):
        c = p[i]
        if c == '[':
            k = p.index(']', i); e = ('set', p[i:k + 1]); i = k + 1
        elif c == '(':
            k = p.index(')', i); e = ('group', p[i + 1:k].split('|')); i = k + 1
        else:
            e = ('lit', c); i += 1
        opt = i < len(p) and p[i] == '?'
        if opt: i += 1
        out.append((e, opt))
    return out
def alternative(a):
    r = []; i = 0
    while i < len(a):
        o = i + 1 < len(a) and a[i + 1] == '?'
        r.append((a[i], o)); i += 2 if o else 1
    return r
def render(els, tail, atomic):
    q = '?+' if atomic else '?'
    s = ''
    for (kind, v), opt in els:
        if kind == 'set': t = v
        elif kind == 'group':
            alts = [alternative(a) for a in v]
            if tail: alts = [list(reversed(a)) for a in reversed(alts)]
            t = ('(?>' if atomic else '(?:') + '|'.join(
                ''.join(re.escape(c) + (q if o else '') for c, o in a) for a in alts) + ')'
        else:
            t = '$' if (v == '$' and not tail) else re.escape(v)
        s += t + (q if opt else '')
    return s
pats = json.loads(sys.argv[1])
forms = []
for atomic in (False, True):
    forms.append([re.compile(render(elements(p), False, atomic)) for p in pats])
    forms.append([re.compile(render(list(reversed(elements(p))), True, atomic)) for p in pats])
out = []
for t in sys.stdin.read().split('\n')[:-1]:
    r = t[::-1]; v = []
    for k in range(len(pats)):
        for n, form in enumerate(forms):
            m = form[k].match(r if n % 2 else t); v.append(str(m.end() if m else 0))
    out.append(' '.join(v))
sys.stdout.write('\n'.join(out) + '\n')
)PY";

std::string JsonPatterns() {
  std::string out = "[";
  for (const char* p : kPatterns) {
    if (out.size() > 1) out += ",";
    out += "\"";
    out += p;
    out += "\"";
  }
  return out + "]";
}

// Where first-match without backtracking answers differently from Python:
// "start|tail pattern-number text ours python".
std::string Difference(bool tail, int pattern, const std::string& text, uint32_t ours,
                       uint32_t python) {
  std::ostringstream s;
  s << (tail ? "tail " : "start ") << pattern << " " << text << " " << ours << " " << python;
  return s.str();
}

// Where backtracking can change the answer: after an optional element or a
// group something still has to match. Python then gives a character back
// or tries the next alternative; our matchers keep the first choice.
struct Backtracking {
  bool tail;
  int pattern;
  const char* why;
};
const Backtracking kBacktracking[] = {
    {false, kDin, "[dl]? takes the d that d needed (udin)"},
    {false, kAllahTail, "l? takes the l that l needed (ula)"},
    {true, kAbu, "the group keeps u where uu would have let b match (abuu)"},
    {true, kAlaa, "read backwards, l? takes the l that l needed (al)"},
    {true, kAtta, "read backwards, t? takes the t that t needed (at)"},
};
// Examples of each, as (tail, pattern, text, ours, Python).
struct Example {
  bool tail;
  int pattern;
  const char* text;
  uint32_t ours, python;
};
const Example kExamples[] = {
    {false, kDin, "udin", 0, 4}, {false, kAllahTail, "ulah", 0, 4}, {true, kAbu, "abuu", 0, 4},
    {true, kAlaa, "hal", 0, 2},  {true, kAtta, "'at", 0, 3},
};

bool Listed(bool tail, int pattern) {
  return std::any_of(std::begin(kBacktracking), std::end(kBacktracking),
                     [&](const Backtracking& b) { return b.tail == tail && b.pattern == pattern; });
}

TEST(ArRegexpPython, BothMatchersAgreeWithReOnShortAndSampledTexts) {
  std::vector<std::string> texts = ReferenceTexts();
  for (const Example& e : kExamples) texts.push_back(e.text);
  std::string input;
  for (const std::string& t : texts) input += t + "\n";
  std::string output;
  ASSERT_TRUE(qdtest::RunReference({"python3", "-c", kReference, JsonPatterns()}, "python3", input,
                                   &output));
  const std::vector<std::string> lines = qdtest::OutputLines(output);
  ASSERT_EQ(lines.size(), texts.size());

  std::vector<std::string> unexplained, withoutBacktracking;
  std::set<std::string> differences;
  for (size_t k = 0; k < texts.size(); ++k) {
    std::istringstream answers(lines[k]);
    const qd_ustring text = U(texts[k]);
    for (int p = 0; p < static_cast<int>(std::size(kPatterns)); ++p) {
      uint32_t python[4] = {};
      answers >> python[0] >> python[1] >> python[2] >> python[3];
      const uint32_t ours[2] = {ar_regexp(text, kPatterns[p]), ar_tail_regexp(text, kPatterns[p])};
      for (int tail = 0; tail < 2; ++tail) {
        const std::string d = Difference(tail, p, texts[k], ours[tail], python[tail]);
        if (ours[tail] != python[2 + tail]) withoutBacktracking.push_back(d);
        if (ours[tail] == python[tail]) continue;
        differences.insert(d);
        if (!Listed(tail, p)) unexplained.push_back(d);
      }
    }
  }
  auto first = [](const std::vector<std::string>& v) {
    std::string out;
    for (size_t k = 0; k < v.size() && k < 20; ++k) out += "\n  " + v[k];
    return out;
  };
  EXPECT_TRUE(withoutBacktracking.empty())
      << withoutBacktracking.size()
      << " differ from re without backtracking:" << first(withoutBacktracking);
  EXPECT_TRUE(unexplained.empty())
      << unexplained.size()
      << " differ from re where backtracking cannot matter:" << first(unexplained);
  for (const Example& e : kExamples) {
    EXPECT_EQ(differences.count(Difference(e.tail, e.pattern, e.text, e.ours, e.python)), 1u)
        << e.text;
  }
  // Every listed pattern does show its difference somewhere.
  for (const Backtracking& b : kBacktracking) {
    const std::string prefix =
        std::string(b.tail ? "tail " : "start ") + std::to_string(b.pattern) + " ";
    EXPECT_TRUE(std::any_of(differences.begin(), differences.end(), [&](const std::string& d) {
      return d.rfind(prefix, 0) == 0;
    })) << b.why;
  }
}

} // namespace
