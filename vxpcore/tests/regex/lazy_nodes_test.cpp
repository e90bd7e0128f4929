// Tree-node automata left for their first use: the program the matcher
// gets is the one built all at once, node by node.
#include "regex/lazy_nodes.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "qd_regex.h"
#include "qd_regex_program.h"
#include "regex/program_text.h"

namespace {

using qd::vxpcore::internal::LazyNodes;
using qd::vxpcore::internal::lazynodes;

class Lazy {
 public:
  explicit Lazy(LazyNodes mode) { lazynodes(mode); }
  ~Lazy() { lazynodes(LazyNodes::WhenItPays); }
  Lazy(const Lazy&) = delete;
  Lazy& operator=(const Lazy&) = delete;
};

// Every node left waiting, or none.
std::string compiled(const std::u16string& pattern, int flags, bool lazy) {
  Lazy mode(lazy ? LazyNodes::Always : LazyNodes::Never);
  return regex_test::compiled_text(pattern, flags, false);
}

std::u16string repeated(const std::u16string& unit, int count) {
  std::u16string p;
  for (int i = 0; i < count; i++) p += unit;
  return p;
}

// Patterns with many nodes of every kind: chains, nestings, alternations,
// repetitions around back references, lookaheads, anchors and word
// boundaries, equivalent segments that share one automaton.
TEST(LazyNodes, SameProgramAsBuiltAtOnce) {
  const std::u16string patterns[] = {
      u"(a)(b)(c)",
      u"(a)\\1(b)\\2",
      repeated(u"(a)\\1", 40),
      repeated(u"(a|b)", 30),
      u"((((a))))",
      u"^((((a))))$",
      u"(?:(a))(?:(a))",
      u"(a+)\\1b",
      u"((a+)\\2)+b",
      u"(\\w+)\\s+\\1",
      u"(?i)^(abd|abu|al|el)[-\\s]?(\\w+)$",
      u"\\m(\\w+)\\M(?=x)(y)",
      u"(a(?=b)|c(?!d))*(e)",
      u"^(a*)(b*?)(c{2,5})$",
      u"(x)|(y)|(z)",
      u"((a)|(b))*\\3",
      u"([[:alpha:]]+)(\\d*)\\y",
      u"(a)()(b)",
      u"(?:a|(b))c\\1?",
  };
  for (const auto& p : patterns) {
    for (int flags : {REG_ARE, REG_ARE | REG_ICASE, REG_ARE | REG_NEWLINE}) {
      const std::string eager = compiled(p, flags, false);
      EXPECT_EQ(compiled(p, flags, true), eager) << std::string(p.begin(), p.end());
    }
  }
}

TEST(LazyNodes, SameProgramOnRandomPatterns) {
  const std::u16string atoms[] = {u"a",   u"b",       u"(a)",   u"(b|c)", u"\\1",    u"(a*)",
                                  u"\\2", u"(?:a|b)", u"x+",    u"(y?)",  u"^",      u"$",
                                  u"\\m", u"\\M",     u"(?=a)", u"[a-c]", u"((a)b)", u"(c)*"};
  std::mt19937 rng(71);
  int compared = 0;
  for (int n = 0; n < 400; n++) {
    std::u16string p;
    for (size_t k = std::uniform_int_distribution<size_t>(1, 8)(rng); k > 0; k--)
      p += atoms[std::uniform_int_distribution<size_t>(0, std::size(atoms) - 1)(rng)];
    if (n % 4 == 0) p = u"(" + p + u")|" + p;
    const std::string eager = compiled(p, REG_ARE, false);
    ASSERT_EQ(compiled(p, REG_ARE, true), eager) << std::string(p.begin(), p.end());
    if (eager.rfind("rc 0", 0) == 0) compared++;
  }
  EXPECT_GT(compared, 200);
}

// A long chain compiles with its nodes waiting; the program is released
// with some of them built and others never asked for (the sanitizer build
// checks that nothing leaks), and a node asked for twice is built once.
TEST(LazyNodes, ChainNodesWaitUntilAsked) {
  const std::u16string p = repeated(u"(a)\\1", 200);
  regex_t re{};
  ASSERT_EQ(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(p.data()), p.size(), REG_ARE),
            0);
  const RegProgram* g = re.re_prog;
  ASSERT_NE(g->lazy, nullptr);
  EXPECT_EQ(g->tree->pending, 0);
  std::vector<const subre*> nodes;
  for (const subre* t = g->tree; t != nullptr; t = t->right) nodes.push_back(t);
  ASSERT_GT(nodes.size(), 300u);
  size_t waiting = 0;
  for (const subre* t : nodes) waiting += t->pending != 0;
  // Built at once: the root and its right child, whose segment is the whole
  // pattern too (after an empty left part).
  EXPECT_EQ(waiting, nodes.size() - 2);
  const subre* deep = nodes[nodes.size() / 2];
  const RegCompactNfa* c = reg_nodecnfa(g, deep);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c, &deep->cnfa);
  EXPECT_GT(c->nstates, 2);
  EXPECT_EQ(deep->pending, 0);
  EXPECT_EQ(reg_nodecnfa(g, deep)->states, c->states);
  EXPECT_NE(nodes.back()->pending, 0);
  qd_regfree(&re);
}

// Where the copy of the main automaton would not pay, every node is built
// at once and the program keeps no copy: in a deep nesting of groups, whose
// nodes share one small automaton, and in a small pattern.
TEST(LazyNodes, NestingsAndSmallPatternsAreBuiltAtOnce) {
  const std::u16string patterns[] = {
      repeated(u"(", 300) + u"a" + repeated(u")", 300),
      u"(?i)^(abd|abu|al|el|ul|bin|ibn|ben|bint)[-\\s]?(\\w+)$",
      u"(a)\\1(b)\\2",
  };
  for (const auto& p : patterns) {
    const std::string where(p.begin(), p.end());
    regex_t re{};
    ASSERT_EQ(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(p.data()), p.size(), REG_ARE),
              0)
        << where;
    const RegProgram* g = re.re_prog;
    EXPECT_EQ(g->lazy, nullptr) << where;
    size_t nodes = 0;
    std::vector<const subre*> stack{g->tree};
    while (!stack.empty()) {
      const subre* t = stack.back();
      stack.pop_back();
      EXPECT_EQ(t->pending, 0) << where;
      EXPECT_GT(t->cnfa.nstates, 0) << where;
      nodes++;
      if (t->left != nullptr) stack.push_back(t->left);
      if (t->right != nullptr) stack.push_back(t->right);
    }
    EXPECT_GT(nodes, 2u) << where;
    qd_regfree(&re);
  }
}

} // namespace
