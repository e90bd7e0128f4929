// Compaction against a list built straight from the graph: random automata
// with states of no, one and many out-arcs (one with hundreds, as a long
// alternation's first state), plain and lookahead-reference arcs, compacted
// and compared state by state; and the kinds and colours compaction refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/test_compiler.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

namespace {

// An automaton over a colour map of `colors` colours, released with it.
struct Automaton {
  TestCompiler t;
  std::unique_ptr<RegColorMap> cm = std::make_unique<RegColorMap>();
  RegNfa* nfa = nullptr;
  std::vector<RegState*> states; // by number

  explicit Automaton(int colors) {
    initcm(&t.v, cm.get());
    t.v.cm = cm.get();
    for (int i = 1; i < colors; i++) newcolor(cm.get());
    nfa = newnfa(&t.v, cm.get(), nullptr);
    t.v.nfa = nfa;
    // Without the anchors' arcs, which optimize would have turned into
    // colours.
    for (RegState* s = nfa->states; s != nullptr; s = s->next) {
      for (RegArc* a = s->outs; a != nullptr;) {
        RegArc* next = a->outchain;
        if (a->type != ARC_PLAIN) freearc(nfa, a);
        a = next;
      }
    }
  }
  ~Automaton() {
    freenfa(nfa);
    freecm(cm.get());
  }
  Automaton(const Automaton&) = delete;
  Automaton& operator=(const Automaton&) = delete;

  void number() {
    states.assign(size_t(nfa->nstates), nullptr);
    for (RegState* s = nfa->states; s != nullptr; s = s->next) states[size_t(s->no)] = s;
  }
};

// The list compaction must give state s: the flag element, the arcs by
// colour then target (a lookahead reference as ncolors + its index), the
// terminator.
std::vector<RegCompactArc> expected(const RegNfa* nfa, const RegState* s, int ncolors) {
  bool still = s == nfa->pre;
  for (const RegArc* a = nfa->pre->outs; a != nullptr; a = a->outchain) still |= a->to == s;
  std::vector<RegCompactArc> arcs;
  for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
    int co = a->type == ARC_LACON ? ncolors + a->co : a->co;
    arcs.push_back(RegCompactArc{static_cast<RegColor>(co), a->to->no});
  }
  std::sort(arcs.begin(), arcs.end(), [](const RegCompactArc& x, const RegCompactArc& y) {
    return x.co != y.co ? x.co < y.co : x.to < y.to;
  });
  arcs.insert(arcs.begin(), RegCompactArc{static_cast<RegColor>(still ? 1 : 0), 0});
  arcs.push_back(RegCompactArc{-1, 0});
  return arcs;
}

TEST(NfaCompact, ListsAgreeWithTheGraph) {
  std::mt19937 rng(21);
  for (int round = 0; round < 60; round++) {
    const int colors = std::uniform_int_distribution<int>(1, 40)(rng);
    Automaton g(colors);
    const int n = std::uniform_int_distribution<int>(0, 400)(rng);
    for (int i = 0; i < n; i++) ASSERT_NE(newstate(g.nfa), nullptr);
    g.number();
    const size_t total = g.states.size();
    auto any_state = [&] {
      return g.states[std::uniform_int_distribution<size_t>(0, total - 1)(rng)];
    };
    auto colour = [&] {
      return static_cast<RegColor>(std::uniform_int_distribution<int>(0, colors - 1)(rng));
    };
    bool lacons = false;
    for (RegState* s : g.states) {
      // Mostly one arc; some none; some a few; now and then a great many.
      int r = std::uniform_int_distribution<int>(0, 19)(rng);
      int arcs = r < 12   ? 1
                 : r < 15 ? 0
                 : r < 19 ? std::uniform_int_distribution<int>(2, 6)(rng)
                          : std::uniform_int_distribution<int>(17, 320)(rng);
      for (int k = 0; k < arcs; k++) {
        if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
          newarc(g.nfa, ARC_LACON,
                 static_cast<RegColor>(std::uniform_int_distribution<int>(1, 5)(rng)), s,
                 any_state());
          lacons = true;
        } else {
          newarc(g.nfa, ARC_PLAIN, colour(), s, any_state());
        }
      }
    }
    ASSERT_EQ(g.t.v.err, 0);
    RegCompactNfa c{};
    compact(g.nfa, &c);
    ASSERT_EQ(g.t.v.err, 0);
    const int ncolors = maxcolor(g.cm.get()) + 1;
    ASSERT_EQ(c.nstates, int(total));
    EXPECT_EQ(c.ncolors, ncolors);
    EXPECT_EQ(c.flags, lacons ? 1 : 0);
    EXPECT_EQ(c.pre, g.nfa->pre->no);
    EXPECT_EQ(c.post, g.nfa->post->no);
    for (size_t i = 0; i < total; i++) {
      std::vector<RegCompactArc> want = expected(g.nfa, g.states[i], ncolors);
      const RegCompactArc* got = c.states[i];
      for (size_t k = 0; k < want.size(); k++) {
        ASSERT_EQ(got[k].co, want[k].co) << "round " << round << " state " << i << " element " << k;
        ASSERT_EQ(got[k].to, want[k].to) << "round " << round << " state " << i << " element " << k;
      }
    }
    freecnfa(&c);
  }
}

TEST(NfaCompact, RefusesWhatOptimizeLeavesNone) {
  const struct {
    int kind;
    int co;
    bool only; // the state's only arc (else beside a plain one)
    int err;
  } cases[] = {
      {ARC_EMPTY, 0, true, REG_ASSERT},     {ARC_EMPTY, 0, false, REG_ASSERT},
      {ARC_BOL, 1, true, REG_ASSERT},       {ARC_AHEAD, 2, false, REG_ASSERT},
      {ARC_LACON, 32764, true, REG_ESPACE}, {ARC_LACON, 32764, false, REG_ESPACE},
      {ARC_LACON, 32763, true, 0},          {ARC_LACON, 3, true, 0},
  };
  for (const auto& c : cases) {
    Automaton g(4);
    RegState* s = newstate(g.nfa);
    RegState* t = newstate(g.nfa);
    newarc(g.nfa, ARC_PLAIN, 1, g.nfa->pre, s);
    if (!c.only) newarc(g.nfa, ARC_PLAIN, 2, s, t);
    newarc(g.nfa, c.kind, static_cast<RegColor>(c.co), s, t);
    ASSERT_EQ(g.t.v.err, 0);
    RegCompactNfa cn{};
    compact(g.nfa, &cn);
    EXPECT_EQ(g.t.v.err, c.err) << char(c.kind) << " " << c.co;
    EXPECT_EQ(cn.nstates, c.err == 0 ? g.nfa->nlive : 0);
    freecnfa(&cn);
  }
}

} // namespace
