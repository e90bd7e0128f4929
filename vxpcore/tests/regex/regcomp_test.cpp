// The compiling interface and the record it fills: argument checks, error
// texts, release after success and failure, the invariants the matcher
// relies on in every compact automaton, the shape of the subexpression
// tree, and the 16-bit limits.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "qd_regex_program.h"

namespace {

using Units = std::vector<unsigned short>;

Units units(const std::u16string& s) { return Units(s.begin(), s.end()); }

// A compiled record released with the object.
struct Compiled {
  regex_t re{};
  int err = 0;
  Compiled(const Units& p, int flags = REG_ARE) {
    static const unsigned short none = 0;
    err = qd_regcomp(&re, p.empty() ? &none : p.data(), p.size(), flags);
  }
  Compiled(const std::u16string& p, int flags = REG_ARE) : Compiled(units(p), flags) {}
  ~Compiled() { qd_regfree(&re); }
  Compiled(const Compiled&) = delete;
  Compiled& operator=(const Compiled&) = delete;
  const RegProgram* prog() const { return re.re_prog; }
};

std::string text(int code, size_t size = 200) {
  std::vector<char> buffer(size + 1, '#');
  qd_regerror(code, nullptr, buffer.data(), size);
  return std::string(buffer.data());
}

TEST(Regerror, NamesEveryCode) {
  const struct {
    int code;
    const char* name;
    const char* text;
  } rows[] = {
      {0, "REG_OKAY", "no errors detected"},
      {1, "REG_NOMATCH", "failed to match"},
      {2, "REG_BADPAT", "invalid regexp (reg version 0.8)"},
      {3, "REG_ECOLLATE", "invalid collating element"},
      {4, "REG_ECTYPE", "invalid character class"},
      {5, "REG_EESCAPE", "invalid escape \\ sequence"},
      {6, "REG_ESUBREG", "invalid backreference number"},
      {7, "REG_EBRACK", "brackets [] not balanced"},
      {8, "REG_EPAREN", "parentheses () not balanced"},
      {9, "REG_EBRACE", "braces {} not balanced"},
      {10, "REG_BADBR", "invalid repetition count(s)"},
      {11, "REG_ERANGE", "invalid character range"},
      {12, "REG_ESPACE", "out of memory"},
      {13, "REG_BADRPT", "quantifier operand invalid"},
      {15, "REG_ASSERT", "\"can't happen\" -- you found a bug"},
      {16, "REG_INVARG", "invalid argument to regex function"},
      {17, "REG_MIXED", "character widths of regex and string differ"},
      {18, "REG_BADOPT", "invalid embedded option"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(text(row.code), row.text) << row.code;
    EXPECT_EQ(qd_regerror(row.code, nullptr, nullptr, 0), std::strlen(row.text) + 1);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", row.name);
    qd_regerror(REG_NAME_TO_CODE, nullptr, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), std::to_string(row.code)) << row.name;
    std::snprintf(buffer, sizeof buffer, " %d", row.code);
    qd_regerror(REG_CODE_TO_NAME, nullptr, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), row.name);
  }
  EXPECT_EQ(text(14), "*** unknown regex error code 0xe ***");
  EXPECT_EQ(text(-1), "*** unknown regex error code 0xffffffff ***");
  char buffer[64] = "REG_FOO";
  qd_regerror(REG_NAME_TO_CODE, nullptr, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "-1");
  std::strcpy(buffer, "99");
  qd_regerror(REG_CODE_TO_NAME, nullptr, buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "REG_99");
  // Truncation keeps a terminator; the result is the whole length plus one.
  std::vector<char> small(12, '#');
  EXPECT_EQ(qd_regerror(14, nullptr, small.data(), 10),
            std::strlen("*** unknown regex error code 0xe ***") + 1);
  EXPECT_STREQ(small.data(), "*** unkno");
  EXPECT_EQ(small[10], '#');
  char untouched = '#';
  qd_regerror(2, nullptr, &untouched, 0);
  EXPECT_EQ(untouched, '#');
}

TEST(Regcomp, ArgumentChecksLeaveTheRecordAlone) {
  const unsigned short a = 'a';
  const struct {
    const unsigned short* pattern;
    size_t length;
    int flags;
  } bad[] = {
      {nullptr, 0, REG_ARE},
      {&a, 1, REG_AREFEATURES},
      {&a, 1, REG_LITERAL | REG_EXTENDED},
      {&a, 1, REG_LITERAL | REG_NLANCHOR},
      {&a, 1, REG_LITERAL | REG_FREEFORM},
  };
  for (const auto& c : bad) {
    regex_t re;
    std::memset(&re, 0x5A, sizeof re);
    regex_t before = re;
    EXPECT_EQ(qd_regcomp(&re, c.pattern, c.length, c.flags), REG_INVARG);
    EXPECT_EQ(std::memcmp(&re, &before, sizeof re), 0);
  }
  EXPECT_EQ(qd_regcomp(nullptr, &a, 1, REG_ARE), REG_INVARG);
  qd_regfree(nullptr);
  Compiled literal(u"a.b", REG_LITERAL | REG_ICASE);
  EXPECT_EQ(literal.err, 0);
}

TEST(Regcomp, FillsTheRecord) {
  Compiled empty(u"");
  ASSERT_EQ(empty.err, 0);
  EXPECT_EQ(empty.re.re_sig, 0xFED7);
  EXPECT_EQ(empty.re.re_unitsize, 2);
  EXPECT_TRUE(empty.re.re_props & REG_INFO_EMPTYMATCH);
  EXPECT_EQ(empty.prog()->magic, 0xFED9);
  EXPECT_EQ(empty.prog()->search.ncolors, 5); // colour 0 and four pseudo-colours
  EXPECT_EQ(empty.prog()->nlookaheads, 0);
  EXPECT_EQ(empty.prog()->lookaheads, nullptr);
  ASSERT_NE(empty.re.re_ops, nullptr);
  EXPECT_NE(empty.re.re_ops->free, nullptr);

  const struct {
    std::u16string pattern;
    int flags;
    size_t nsub;
    int cflags;
  } cases[] = {
      {u"a(b)(c)", REG_ARE, 2, REG_ARE},
      {u"a(b)(c)", REG_ARE | REG_NOSUB, 0, REG_ARE | REG_NOSUB},
      {u"a(b)(c)", REG_ARE | REG_NOCAPTURE, 0, REG_ARE | REG_NOCAPTURE},
      {u"a\\(b\\)", 0, 1, 0},
      {u"(?i)a(b)", REG_ARE, 1, REG_ARE | REG_ICASE},
      {u"***=a(b)", REG_ARE, 0, REG_LITERAL},
  };
  for (const auto& c : cases) {
    Compiled re(c.pattern, c.flags);
    ASSERT_EQ(re.err, 0);
    EXPECT_EQ(re.re.re_nsub, c.nsub);
    EXPECT_EQ(re.prog()->nsub, c.nsub);
    EXPECT_EQ(re.prog()->cflags, c.cflags);
    EXPECT_EQ(re.prog()->info, re.re.re_props);
  }
  Compiled icase(u"(?i)a");
  const unsigned short ab[] = {'a', 'B', 0xE9}, AB[] = {'A', 'b', 0xC9};
  EXPECT_EQ(icase.prog()->compare(ab, AB, 2), 0);
  EXPECT_NE(icase.prog()->compare(ab, AB, 3), 0); // only ASCII folds
  Compiled exact(u"a");
  EXPECT_NE(exact.prog()->compare(ab, AB, 1), 0);
  EXPECT_EQ(exact.prog()->compare(ab, ab, 3), 0);
  Compiled impossible(u"a^b");
  EXPECT_TRUE(impossible.re.re_props & REG_INFO_IMPOSSIBLE);
}

TEST(Regcomp, FailureLeavesAnEmptyRecord) {
  const std::u16string bad[] = {u"a(",          u"[z-a]",  u"(a)\\2",    u"a**",
                                u"(?=a(b)\\1)", u"x{2,1}", u"((a)|b)(c", u"\\y(?=\\w[[:foo:]])"};
  for (const std::u16string& p : bad) {
    Compiled re(p);
    EXPECT_NE(re.err, 0);
    EXPECT_EQ(re.re.re_sig, 0);
    EXPECT_EQ(re.re.re_prog, nullptr);
    EXPECT_EQ(re.re.re_ops, nullptr);
    qd_regfree(&re.re); // harmless, again
  }
}

// The invariants every compact automaton keeps for the matcher.
void check_cnfa(const RegCompactNfa& c, int nlookaheads, const char* what) {
  ASSERT_GT(c.nstates, 0) << what;
  ASSERT_NE(c.states, nullptr);
  ASSERT_LT(c.pre, c.nstates);
  ASSERT_LT(c.post, c.nstates);
  EXPECT_EQ(c.states[c.pre][0].co, 1) << what << ": pre is a no-progress state";
  for (int s = 0; s < c.nstates; s++) {
    const RegCompactArc* ca = c.states[s];
    ASSERT_TRUE(ca[0].co == 0 || ca[0].co == 1);
    int prev_co = -1, prev_to = -1;
    for (ca++; ca->co != -1; ca++) {
      ASSERT_GE(ca->to, 0);
      ASSERT_LT(ca->to, c.nstates);
      if (ca->co > c.ncolors) {
        EXPECT_TRUE(c.flags & 1) << what;
        EXPECT_LT(ca->co - c.ncolors, nlookaheads) << what;
      }
      ASSERT_TRUE(ca->co > prev_co || (ca->co == prev_co && ca->to > prev_to))
          << what << " state " << s;
      prev_co = ca->co;
      prev_to = ca->to;
    }
    EXPECT_EQ(ca->to, 0);
  }
  // States entered from pre are no-progress states.
  for (const RegCompactArc* ca = c.states[c.pre] + 1; ca->co != -1; ca++) {
    EXPECT_EQ(c.states[ca->to][0].co, 1) << what;
  }
}

void check_tree(const RegProgram* g, const subre* t, int ntree, int nlookaheads,
                std::set<int>* numbers) {
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->flags & 0x40) << "in use";
  EXPECT_TRUE(numbers->insert(t->retry).second);
  EXPECT_GE(t->retry, 1);
  EXPECT_LT(t->retry, ntree);
  const RegCompactNfa* c = reg_nodecnfa(g, t); // built now when it waits
  ASSERT_NE(c, nullptr);
  check_cnfa(*c, nlookaheads, "tree node");
  if (t->left != nullptr) {
    EXPECT_EQ(t->left->retry, t->retry + 1) << "preorder";
    check_tree(g, t->left, ntree, nlookaheads, numbers);
  }
  if (t->right != nullptr) check_tree(g, t->right, ntree, nlookaheads, numbers);
}

TEST(Regcomp, CompactAutomataKeepTheirInvariants) {
  const std::u16string patterns[] = {
      u"a",
      u"^a",
      u"a$",
      u"(a)|b",
      u"(a)*",
      u"(a)\\1{2,3}",
      u"(?=a)(?!b)c",
      u"a*?b*",
      u"x{1,3}?y",
      u"(?i)[[:alpha:]]+\\d{2}",
      u"\\y(\\w+)\\y",
      u"(?n)^[^a](.)$",
      u"[\\u0600-\\u06ff]+( [\\u4e00-\\u9fff]+)?",
      u"((a|b)(?=c))+\\2",
      u"(?:a(?=b(?=c)))d",
  };
  for (const std::u16string& p : patterns) {
    Compiled re(p);
    ASSERT_EQ(re.err, 0);
    const RegProgram* g = re.prog();
    check_cnfa(g->search, g->nlookaheads, "search");
    for (int i = 1; i < g->nlookaheads; i++)
      check_cnfa(g->lookaheads[i].cnfa, g->nlookaheads, "lookahead");
    std::set<int> numbers;
    check_tree(g, g->tree, g->ntree, g->nlookaheads, &numbers);
    EXPECT_EQ(int(numbers.size()), g->ntree - 1);
    // The colour map covers every character with a real colour.
    for (unsigned c = 0; c < 0x10000; c += 97) {
      RegColor co = reg_getcolor(&g->cmap, static_cast<unsigned short>(c));
      ASSERT_GE(co, 0);
      ASSERT_LT(co, g->search.ncolors);
    }
  }
}

// Whether the search automaton's pre has a loop of colour `co`.
bool pre_loops(const RegCompactNfa& c, RegColor co) {
  for (const RegCompactArc* ca = c.states[c.pre] + 1; ca->co != -1; ca++) {
    if (ca->co == co && ca->to == c.pre) return true;
  }
  return false;
}

TEST(Regcomp, SearchAutomatonAndEnds) {
  Compiled unanchored(u"a");
  const RegCompactNfa& s = unanchored.prog()->search;
  for (RegColor co = 0; co < s.ncolors; co++) {
    bool eos = co == s.eos[0] || co == s.eos[1];
    EXPECT_EQ(pre_loops(s, co), !eos) << co;
  }
  Compiled anchored(u"^a");
  const RegCompactNfa& t = anchored.prog()->search;
  for (RegColor co = 0; co < t.ncolors; co++) EXPECT_FALSE(pre_loops(t, co));
  Compiled startonly(u"a", REG_ARE | REG_STARTONLY);
  ASSERT_EQ(startonly.err, 0);
  const RegCompactNfa& so = startonly.prog()->search;
  for (RegColor co = 0; co < so.ncolors; co++) EXPECT_FALSE(pre_loops(so, co));
  // In «a$» the anchor ends as the end-of-line colour into post.
  Compiled dollar(u"a$");
  const RegCompactNfa& d = dollar.prog()->search;
  bool eol_into_post = false;
  for (int st = 0; st < d.nstates; st++) {
    for (const RegCompactArc* ca = d.states[st] + 1; ca->co != -1; ca++) {
      if (ca->to == d.post && ca->co == d.eos[1]) eol_into_post = true;
    }
  }
  EXPECT_TRUE(eol_into_post);
  // Lookahead references.
  Compiled la(u"(?=a)(?!b)");
  EXPECT_EQ(la.prog()->nlookaheads, 3);
  EXPECT_EQ(la.prog()->lookaheads[1].subno, 1);
  EXPECT_EQ(la.prog()->lookaheads[2].subno, 0);
  EXPECT_EQ(la.prog()->search.flags, 1);
  Compiled la_group(u"(?=(a))");
  EXPECT_EQ(la_group.re.re_nsub, 0u);
}

TEST(Regcomp, TreeShapes) {
  struct {
    std::u16string pattern;
    const char* shape; // preorder ops
    char bounded = 0;  // the op whose nodes have the bounds below
    int min = 1, max = 1;
    int prefer = 0; // its preference flag (0x01 longest, 0x02 shortest)
  } cases[] = {
      {u"a|b", "="},
      {u"(a)|b", "|.=.(==|="},
      {u"(a)\\1{2,3}", ".=.(=.=.b=", 'b', 2, 3, 0x01},
      // A back reference keeps a zero minimum in its own node, with no bypass
      // alternative beside it.
      {u"(a)\\1*", ".=.(=.=.b=", 'b', 0, 256, 0x01},
      {u"(a)\\1{0,2}?", ".=.(=.=.b=", 'b', 0, 2, 0x02},
      {u"abc", "="},
      {u"a*?b*", ".=.|.==|=="},
      // A repeated group holding a back reference is an iteration over the
      // tree of one repetition, {0,n} and * below the bypass alternative.
      {u"(a|b)(?:\\1x){2}", ".=.(=.=.*.=.b==", '*', 2, 2},
      {u"(a)(?:\\1b)*", ".=.(=.=.|*.=.b=|==", '*', 1, 256, 0x01},
      {u"(a)(?:\\1b){0,2}", ".=.(=.=.|*.=.b=|==", '*', 1, 2, 0x01},
      {u"(a)(?:\\1b)+?", ".=.(=.=.*.=.b==", '*', 1, 256, 0x02},
      {u"(a)((a)\\1){2,3}", ".=.(=.=.*(.=.(=.=.b==", '*', 2, 3, 0x01},
      // Without a back reference only the last copy keeps its tree.
      {u"((a)b){2}", ".=..=(.=.(===", 0},
  };
  for (const auto& c : cases) {
    const std::string where(c.pattern.begin(), c.pattern.end());
    Compiled re(c.pattern);
    ASSERT_EQ(re.err, 0) << where;
    std::string shape;
    std::vector<const subre*> stack{re.prog()->tree};
    while (!stack.empty()) {
      const subre* t = stack.back();
      stack.pop_back();
      shape += t->op;
      if (t->op == c.bounded) {
        EXPECT_EQ(t->min, c.min) << where;
        EXPECT_EQ(t->max, c.max) << where;
        EXPECT_EQ(t->flags & 0x03, c.prefer) << where;
      }
      if (t->right) stack.push_back(t->right);
      if (t->left) stack.push_back(t->left);
    }
    EXPECT_EQ(shape, c.shape) << where;
  }
  Compiled shortest(u"x{1,3}?y");
  EXPECT_TRUE(shortest.re.re_props & REG_INFO_SHORTEST);
}

// Brackets 0..bits-1, bracket i holding the characters with bit i set,
// then (when `range` is not 0) the bracket of characters 0..range-1.
Units bit_brackets(int bits, unsigned range) {
  Units p;
  auto hex = [&](unsigned c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", c);
    for (const char* q = buf; *q; q++) p.push_back(static_cast<unsigned char>(*q));
  };
  for (int i = 0; i < bits; i++) {
    p.push_back('[');
    unsigned step = 1u << i;
    for (unsigned first = step; first < 0x10000; first += 2 * step) {
      hex(first);
      if (step > 1) {
        p.push_back('-');
        hex(first + step - 1);
      }
    }
    p.push_back(']');
  }
  if (range != 0) {
    p.push_back('[');
    hex(0);
    p.push_back('-');
    hex(range - 1);
    p.push_back(']');
  }
  return p;
}

TEST(Regcomp, SixteenBitLimitsFailCleanly) {
  // More than 32,767 colours with a handful of states: bracket i holds the
  // characters with bit i set, so after 15 of them every residue modulo
  // 2^15 has a colour of its own.
  Compiled colours(bit_brackets(15, 0));
  EXPECT_EQ(colours.err, REG_ESPACE);
  EXPECT_EQ(colours.re.re_sig, 0);
  // A lookahead reference is stored as colour ncolors + index, which must
  // fit too. 14 bit brackets and a range give 16,384 + 16,368 colours.
  auto near_limit = [](int lookaheads) {
    Units p;
    for (int i = 0; i < lookaheads; i++) {
      for (char16_t u : std::u16string(u"(?=a)")) p.push_back(u);
    }
    Units rest = bit_brackets(14, 16368);
    p.insert(p.end(), rest.begin(), rest.end());
    return p;
  };
  Compiled few(near_limit(2));
  ASSERT_EQ(few.err, 0);
  EXPECT_GT(few.prog()->search.ncolors, 32700);
  EXPECT_LE(few.prog()->search.ncolors + few.prog()->nlookaheads - 1, 32767);
  Compiled too_many(near_limit(40));
  EXPECT_EQ(too_many.err, REG_ESPACE);
  // Fewer colours compile (and ranges need no colour per character).
  Compiled ranges(u"[\\u0000-\\uffff][\\u4e00-\\u9fff]+");
  EXPECT_EQ(ranges.err, 0);
  // More than 32,767 states: nested bounded repetitions.
  Compiled states(u"((a{255}){255})");
  EXPECT_EQ(states.err, REG_ESPACE);
  Compiled states2(u"(?:(?:a{200}){200}){200}");
  EXPECT_EQ(states2.err, REG_ESPACE);
  // Deep nesting is refused instead of exhausting the stack.
  std::u16string deep(20000, u'(');
  deep += u"a";
  deep += std::u16string(20000, u')');
  Compiled nested(deep);
  EXPECT_EQ(nested.err, REG_ESPACE);
  std::u16string lookaheads;
  for (int i = 0; i < 5000; i++) lookaheads += u"(?=";
  Compiled la(lookaheads);
  EXPECT_EQ(la.err, REG_ESPACE);
}

TEST(Regcomp, LongPatternsNeedNoDeepStack) {
  // Long branches of captures (each split of the branch recurses in a
  // naive parser) and long literals.
  std::u16string captures;
  for (int i = 0; i < 200; i++) captures += u"(a)";
  Compiled c(captures);
  EXPECT_EQ(c.err, 0);
  EXPECT_EQ(c.re.re_nsub, 200u);
  std::u16string literal(30000, u'x');
  Compiled l(literal);
  EXPECT_EQ(l.err, 0);
  Compiled r(u"(" + std::u16string(2000, u'y') + u"){2}\\1");
  EXPECT_EQ(r.err, 0);
}

TEST(Regcomp, TraceWritesTheHeadings) {
  testing::internal::CaptureStdout();
  {
    Compiled re(u"(a)(?=b)", REG_ARE | REG_TRACE);
    EXPECT_EQ(re.err, 0);
  }
  std::string out = testing::internal::GetCapturedStdout();
  for (const char* heading : {"========= RAW ==========", "========= TREE FIXED ==========",
                              "========= TREE NODE 1 ==========", "========= LA1 ==========",
                              "========= SEARCH ==========", "\ninitial cleanup:\n", "\nempties:\n",
                              "\nconstraints:\n", "\nfinal cleanup:\n", "1. `.'", " (#1)"}) {
    EXPECT_NE(out.find(heading), std::string::npos) << heading;
  }
}

#if !defined(__SANITIZE_ADDRESS__)
} // namespace

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace {

// Allocation failures at every stage: in a child process whose address
// space is capped a little above what it uses, compilations of large
// patterns must end with REG_ESPACE (or succeed) and an empty record,
// never crash. (The sanitizer build reserves address space of its own, so
// this runs in the normal build only.)
TEST(Regcomp, OutOfMemoryFailsCleanly) {
#if defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "ThreadSanitizer reserves address space of its own: no cap can be set";
#endif
  const std::u16string patterns[] = {
      u"(?:a{100}){150}",
      u"((a|b)(c|d)){100}\\2",
      u"[\\u4e00-\\u9fff]{1,200}(x)(?=y{100})",
      u"(\\w+\\s*){120}",
  };
  for (long extra_kb = 256; extra_kb <= 20 * 1024; extra_kb += 512) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      long pages = 0;
      std::ifstream("/proc/self/statm") >> pages;
      rlimit limit;
      limit.rlim_cur = limit.rlim_max =
          rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(extra_kb) << 10);
      setrlimit(RLIMIT_AS, &limit);
      int bad = 0;
      for (const std::u16string& p : patterns) {
        Units u = units(p);
        regex_t re{};
        int err = qd_regcomp(&re, u.data(), u.size(), REG_ARE);
        if (err != 0 && (err != REG_ESPACE || re.re_sig != 0 || re.re_prog != nullptr)) bad = 1;
        qd_regfree(&re);
      }
      _exit(bad);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "child crashed with " << extra_kb << " KB to spare";
    if (WIFEXITED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), 0) << extra_kb << " KB to spare";
    }
  }
}
#endif

// Quantified groups holding only anchors, word constraints or look-aheads
// make cycles of arcs that consume nothing, and nests of quantified groups
// that match empty make tangles of empty arcs. Each compile runs in a child
// process under an alarm, so that a compile that never returns fails the
// test instead of stalling the suite.
TEST(Regcomp, ConstraintOnlyLoopsTerminate) {
  const std::u16string patterns[] = {
      u"(?:^|$)+",
      u"((?=c)|\\y(a+))*?",
      u"a((?=a)|\\y(Aa))+?",
      u"(^)+",
      u"(\\y)*",
      u"(?:$|^)*",
      u"(?:\\m|\\M)+",
      u"(?:(?=a)|(?!b))+",
      u"(?:^|\\y)+x",
      u"(?:\\A|\\Z|^|$)*",
      u"((?=a)|$|\\y)+?b",
      // Nests of quantified groups that can match empty: removing one empty
      // arc re-forms another.
      u"(a*)(?:(?:(\\1?))+){2,}\\1",
      u"(b?)(?:(?:\\1b*){0,2}){2,}",
  };
  for (const std::u16string& p : patterns) {
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      alarm(10);
      int err;
      {
        Compiled c(p);
        err = c.err;
      }
      _exit(err);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "compile did not return: " << std::string(p.begin(), p.end());
    int err = WEXITSTATUS(status);
    EXPECT_EQ(err, 0) << std::string(p.begin(), p.end());
  }
}

// Every compact automaton of a program: the search automaton, the tree's
// nodes and the lookahead entries.
std::vector<const RegCompactNfa*> automata(const RegProgram* g) {
  std::vector<const RegCompactNfa*> all{&g->search};
  std::vector<const subre*> stack;
  if (g->tree != nullptr) stack.push_back(g->tree);
  while (!stack.empty()) {
    const subre* t = stack.back();
    stack.pop_back();
    all.push_back(reg_nodecnfa(g, t));
    if (t->left != nullptr) stack.push_back(t->left);
    if (t->right != nullptr) stack.push_back(t->right);
  }
  for (int i = 1; i < g->nlookaheads; i++) all.push_back(&g->lookaheads[i].cnfa);
  return all;
}

// Equivalent automata of one program hold one set of arrays: tree nodes
// over equivalent segments, and the search automaton when its search loop
// changed nothing. Releasing the program must release each set once, which
// the sanitizer build checks over the random patterns below (and the
// allocator's own double-free check in the others).
TEST(Regcomp, EquivalentAutomataShareTheirArrays) {
  const struct {
    std::u16string pattern;
    bool search_shares; // the search automaton holds the root's arrays
    size_t nodes;       // nodes of the tree
    size_t distinct;    // distinct arrays among them
  } cases[] = {
      {u"^abc", true, 1, 1},        {u"abc", false, 1, 1},        {u"^(?:ab|cd)$", true, 1, 1},
      {u"((((a))))", false, 21, 2}, {u"^((((a))))", true, 21, 4}, {u"(a)(a)", false, 11, 4},
      {u"^(a)\\1", true, 10, 6},    {u"(?=a)b", false, 1, 1},     {u"(?:(a))", false, 10, 2},
  };
  for (const auto& c : cases) {
    const std::string where(c.pattern.begin(), c.pattern.end());
    Compiled re(c.pattern);
    ASSERT_EQ(re.err, 0) << where;
    const RegProgram* g = re.prog();
    EXPECT_EQ(g->search.states == g->tree->cnfa.states, c.search_shares) << where;
    std::set<RegCompactArc**> distinct;
    size_t nodes = 0;
    std::vector<const subre*> stack{g->tree};
    while (!stack.empty()) {
      const subre* t = stack.back();
      stack.pop_back();
      distinct.insert(reg_nodecnfa(g, t)->states);
      nodes++;
      if (t->left != nullptr) stack.push_back(t->left);
      if (t->right != nullptr) stack.push_back(t->right);
    }
    EXPECT_EQ(nodes, c.nodes) << where;
    EXPECT_EQ(distinct.size(), c.distinct) << where;
  }

  // Random patterns of groups, alternations, anchors, back references and
  // lookaheads: automata holding one set of arrays agree in every field.
  const std::u16string atoms[] = {u"a",       u"b",    u"ab", u"(a)",    u"(?:b|a)", u"((a))",
                                  u"(?:(b))", u"^",    u"$",  u"\\1",    u"(?=a)",   u"(?!b)",
                                  u"\\y",     u"[ab]", u"a*", u"(a|b)+", u"(?:a)?",  u"|"};
  const int flag_sets[] = {REG_ARE, REG_EXTENDED, REG_ARE | REG_ICASE, REG_ARE | REG_NEWLINE,
                           REG_ARE | REG_NOSUB};
  std::mt19937 rng(5);
  size_t shared = 0;
  for (int n = 0; n < 1500; n++) {
    std::u16string p;
    for (size_t k = std::uniform_int_distribution<size_t>(1, 6)(rng); k > 0; k--) {
      p += atoms[std::uniform_int_distribution<size_t>(0, std::size(atoms) - 1)(rng)];
    }
    if (n % 3 == 0) p = u"^(" + p + u")";
    for (int flags : flag_sets) {
      Compiled re(p, flags);
      if (re.err != 0) continue;
      std::map<RegCompactArc**, const RegCompactNfa*> first;
      for (const RegCompactNfa* c : automata(re.prog())) {
        if (c->nstates == 0) continue;
        auto [at, fresh] = first.emplace(c->states, c);
        if (fresh) continue;
        shared++;
        const RegCompactNfa& o = *at->second;
        const std::string where(p.begin(), p.end());
        const auto fields = [](const RegCompactNfa& x) {
          return std::make_tuple(x.nstates, x.ncolors, x.flags, x.pre, x.post, x.bos[0], x.bos[1],
                                 x.eos[0], x.eos[1], x.arcs);
        };
        ASSERT_EQ(fields(*c), fields(o)) << where << " flags " << flags;
      }
    }
  }
  EXPECT_GT(shared, 1000u); // the table above would not show it missing
}

} // namespace
