// cleanup marks the useful states (reached from pre, reaching post) in one
// depth-first walk, and walks backwards from post as well only when a cycle
// left a mark in doubt. It must drop and number exactly as the two marking
// walks do. Twin automata are built by the same random operations (plain
// and zero-width arcs, self-loops, cycles, dead ends, arcs into pre and out
// of post), one cleaned up each way; their lists and numbers must agree.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/nfa_cleanup.h"
#include "regex/test_compiler.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

namespace {

constexpr int kKinds[] = {ARC_PLAIN, ARC_PLAIN, ARC_PLAIN, ARC_EMPTY, ARC_BOL, ARC_AHEAD};
constexpr int kColors = 4;

struct Twin : regex_test::TestAutomaton {
  std::vector<RegState*> made;

  Twin() : TestAutomaton(kColors) { made = {nfa->pre, nfa->post, nfa->init, nfa->final}; }

  // The states in chain order with their numbers, marks and lists.
  std::string text() const {
    std::map<const RegState*, int> at;
    int i = 0;
    for (const RegState* s = nfa->states; s != nullptr; s = s->next) at[s] = i++;
    std::string out =
        "live " + std::to_string(nfa->nlive) + " numbered " + std::to_string(nfa->nstates) + "\n";
    for (const RegState* s = nfa->states; s != nullptr; s = s->next) {
      out += std::to_string(at[s]) + " no " + std::to_string(s->no) +
             (s->tmp != nullptr ? " marked" : "") + " out:";
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain)
        out += " " + std::string(1, char(a->type)) + std::to_string(a->co) + ">" +
               std::to_string(at[a->to]);
      out += " in:";
      for (const RegArc* a = s->ins; a != nullptr; a = a->inchain)
        out += " " + std::to_string(at[a->from]);
      out += "\n";
    }
    return out;
  }
};

struct Shape {
  int nstates, narcs;
  bool forwards; // arcs go to later-made states only (no cycle), but for `back`
  int back;      // arcs that go to an earlier-made state
};

// A random automaton of that shape; the arcs newnfa made are dropped first
// now and then, so that pre or post may be cut off.
void build(Twin& g, unsigned seed, const Shape& shape) {
  std::mt19937 rng(seed);
  if (rng() % 4 == 0) {
    while (g.nfa->pre->outs != nullptr) freearc(g.nfa, g.nfa->pre->outs);
    while (g.nfa->post->ins != nullptr) freearc(g.nfa, g.nfa->post->ins);
  }
  for (int i = 0; i < shape.nstates; i++) g.made.push_back(newstate(g.nfa));
  // Creation order with pre first and post last, for the forward shapes.
  std::vector<RegState*> order = {g.nfa->pre, g.nfa->init};
  order.insert(order.end(), g.made.begin() + 4, g.made.end());
  order.push_back(g.nfa->final);
  order.push_back(g.nfa->post);
  const size_t n = order.size();
  auto arc = [&](RegState* from, RegState* to) {
    const int kind = kKinds[rng() % (sizeof kKinds / sizeof kKinds[0])];
    newarc(g.nfa, kind, RegColor(kind == ARC_PLAIN ? rng() % kColors : rng() % 2), from, to);
  };
  for (int i = 0; i < shape.narcs; i++) {
    size_t x = rng() % n;
    size_t y = rng() % n;
    if (shape.forwards) {
      if (x == y) continue;
      if (x > y) std::swap(x, y);
    }
    arc(order[x], order[y]);
  }
  for (int i = 0; i < shape.back; i++) {
    const size_t x = 1 + rng() % (n - 2);
    arc(order[x], order[rng() % (x + 1)]);
  }
}

TEST(Cleanup, OneWalkDropsAndNumbersAsTwoWalks) {
  const Shape shapes[] = {
      {4, 6, false, 0},   // tiny, anything goes
      {10, 18, false, 0}, // cycles everywhere, dead ends
      {30, 40, false, 0}, // sparse: many states cut off
      {30, 60, true, 0},  // no cycle: the one walk decides every mark
      {40, 70, true, 3},  // a few loops back
      {60, 80, true, 12}, // loops within loops
  };
  for (const Shape& shape : shapes) {
    for (unsigned seed = 1; seed <= 200; seed++) {
      Twin one;
      Twin two;
      build(one, seed, shape);
      build(two, seed, shape);
      ASSERT_EQ(one.text(), two.text());
      cleanup(one.nfa);
      cleanup_two_walks(two.nfa);
      ASSERT_EQ(one.text(), two.text())
          << "shape " << shape.nstates << "/" << shape.narcs << " seed " << seed;
    }
  }
}

} // namespace
