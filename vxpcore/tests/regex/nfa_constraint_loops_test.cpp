// The loop breaker's exits taken from the arc counts (too few zero-width
// arcs to form a cycle; the first sweep ending once it has seen every
// zero-width arc) must leave the automaton exactly as examining every state
// does. Twin automata are built by the same random operations, one broken
// with the exits, the other without; their lists, numbers and errors must
// agree.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/nfa_constraint_loops.h"
#include "regex/test_compiler.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

namespace {

constexpr int kColors = 4;

struct Twin : regex_test::TestAutomaton {
  std::vector<RegState*> made; // pre, post, init, final, then the new ones

  Twin() : TestAutomaton(kColors) { made = {nfa->pre, nfa->post, nfa->init, nfa->final}; }

  // The whole automaton in chain order, with the error recorded.
  std::string text() const {
    std::map<const RegState*, int> at;
    int i = 0;
    for (const RegState* s = nfa->states; s != nullptr; s = s->next) at[s] = i++;
    std::string out = "err " + std::to_string(t.v.err) + " live " + std::to_string(nfa->nlive) +
                      " numbered " + std::to_string(nfa->nstates) + "\n";
    for (const RegState* s = nfa->states; s != nullptr; s = s->next) {
      out += std::to_string(at[s]) + " no " + std::to_string(s->no) + " out:";
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain)
        out += " " + std::string(1, char(a->type)) + std::to_string(a->co) + ">" +
               std::to_string(at[a->to]);
      out += " in:";
      for (const RegArc* a = s->ins; a != nullptr; a = a->inchain)
        out += " " + std::string(1, char(a->type)) + std::to_string(at[a->from]);
      out += "\n";
    }
    return out;
  }
};

constexpr int kZeroWidth[] = {ARC_EMPTY, ARC_BOL, ARC_EOL, ARC_AHEAD, ARC_BEHIND, ARC_LACON};

// A random automaton: `nstates` new states joined by plain arcs, and
// `nzero` zero-width arcs, placed among the first `zone` states only when
// `zone` is non-zero (so that the sweep can end early), now and then into
// pre, out of post, or a self-loop.
void build(Twin& g, unsigned seed, int nstates, int nplain, int nzero, int zone) {
  std::mt19937 rng(seed);
  for (int i = 0; i < nstates; i++) g.made.push_back(newstate(g.nfa));
  auto pick = [&](size_t n) { return g.made[rng() % n]; };
  const size_t all = g.made.size();
  const size_t near = zone > 0 ? std::min(all, size_t(zone) + 4) : all;
  for (int i = 0; i < nplain; i++)
    newarc(g.nfa, ARC_PLAIN, RegColor(rng() % kColors), pick(all), pick(all));
  for (int i = 0; i < nzero; i++) {
    const int kind = kZeroWidth[rng() % 6];
    const RegColor co = RegColor(kind == ARC_EMPTY ? 0 : rng() % 2);
    RegState* from = pick(near);
    RegState* to = rng() % 5 == 0 ? from : pick(near);
    newarc(g.nfa, kind, co, from, to);
  }
}

struct Shape {
  int nstates, nplain, nzero, zone;
};

TEST(ConstraintLoops, CountedExitsLeaveWhatTheWholeSweepLeaves) {
  const Shape shapes[] = {
      {3, 4, 6, 0},    // small and dense: cycles of every length
      {8, 10, 12, 0},  // larger sets to unroll
      {10, 20, 3, 0},  // few zero-width arcs: the count exit or none
      {60, 90, 4, 6},  // zero-width arcs early in the chain: the sweep ends there
      {60, 90, 9, 12}, // the same with cycles among them
      {40, 30, 2, 0},  // two zero-width arcs anywhere
  };
  int unrolled = 0;
  for (const Shape& shape : shapes) {
    for (unsigned seed = 1; seed <= 150; seed++) {
      Twin fast;
      Twin whole;
      build(fast, seed, shape.nstates, shape.nplain, shape.nzero, shape.zone);
      build(whole, seed, shape.nstates, shape.nplain, shape.nzero, shape.zone);
      const int before = whole.nfa->nlive;
      ASSERT_EQ(fast.text(), whole.text());
      breakconstraintloops(fast.nfa);
      breakconstraintloops_unhurried(whole.nfa);
      ASSERT_EQ(fast.text(), whole.text())
          << "shape " << shape.nstates << "/" << shape.nzero << " seed " << seed;
      if (whole.nfa->nlive != before || whole.t.v.err != 0) unrolled++;
    }
  }
  // The automata must exercise the unrolling, not only the exits.
  EXPECT_GT(unrolled, 100);
}

} // namespace
