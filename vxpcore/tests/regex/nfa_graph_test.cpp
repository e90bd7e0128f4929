// The working automaton's arc moves and counts. Moving an arc relinks it in
// place; every pass after the parser depends on the order of the lists it
// leaves, so a move must leave exactly the lists that re-creating the arc
// at its new ends and freeing the old one leaves. Two automata are built
// alike and driven by the same random operations, one moving arcs, the
// other copying and freeing them; their lists, colour chains and counts
// must agree after every step.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/nfa_graph_inline.h"
#include "regex/test_compiler.h"

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

namespace {

constexpr int kKinds[] = {ARC_PLAIN, ARC_EMPTY, ARC_BOL, ARC_EOL, ARC_AHEAD, ARC_BEHIND, ARC_LACON};
constexpr int kColors = 6;

// One automaton with its compiler and colour map; states are kept in the
// order they were made, so that two twins can be compared state by state.
struct Graph : regex_test::TestAutomaton {
  std::vector<RegState*> states;

  explicit Graph(bool per_node) : TestAutomaton(kColors, per_node) {
    for (RegState* s = nfa->states; s != nullptr; s = s->next) states.push_back(s);
  }

  int index(const RegState* s) const {
    for (size_t i = 0; i < states.size(); i++) {
      if (states[i] == s) return int(i);
    }
    return -1;
  }
  // The arc at position `pos` of state i's out-list (or in-list), or null.
  RegArc* arc(size_t i, size_t pos, bool in) const {
    RegArc* a = in ? states[i]->ins : states[i]->outs;
    for (; a != nullptr && pos > 0; pos--) a = in ? a->inchain : a->outchain;
    return a;
  }

  // Every list as text: the order matters as much as the members.
  std::string lists() const {
    std::string out;
    auto put = [&](const RegArc* a, bool both) {
      out += std::to_string(a->type) + ":" + std::to_string(a->co) + ":";
      if (both) out += std::to_string(index(a->from)) + ">";
      out += std::to_string(index(a->to)) + " ";
    };
    for (size_t i = 0; i < states.size(); i++) {
      const RegState* s = states[i];
      out += "s" + std::to_string(i) + " " + std::to_string(s->nouts) + "/" +
             std::to_string(s->nins) + " out:";
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) put(a, false);
      out += "in:";
      for (const RegArc* a = s->ins; a != nullptr; a = a->inchain) put(a, true);
      out += "\n";
    }
    for (size_t co = 0; co <= cm->max; co++) {
      out += "c" + std::to_string(co) + ":";
      for (const RegArc* a = cm->cd[co].arcs; a != nullptr; a = a->colorchain) put(a, true);
      out += "\n";
    }
    return out;
  }

  // The counts the automaton keeps, against a recount of its lists.
  void check_counts() const {
    int kinds[128] = {};
    int loops = 0;
    for (const RegState* s = nfa->states; s != nullptr; s = s->next) {
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
        kinds[a->type & 0x7F]++;
        if (a->to == s && constraint_kind(a->type)) loops++;
      }
    }
    for (int k = 0; k < 128; k++) ASSERT_EQ(nfa->arcs_of_kind[k], kinds[k]) << "kind " << k;
    ASSERT_EQ(nfa->constraint_selfloops, loops);
  }
};

// The reference move: a copy at the new ends, then the old arc freed.
void copy_and_free(RegNfa* nfa, RegArc* a, RegState* from, RegState* to) {
  cparc(nfa, a, from, to);
  freearc(nfa, a);
}

struct Op {
  int what; // 0 new state, 1 new arc, 2 move one arc, 3 move all ins, 4 move all outs, 5 free
  size_t x, y, pos;
  int kind;
  RegColor co;
};

Op random_op(std::mt19937& rng, size_t nstates) {
  auto pick = [&](size_t n) { return size_t(rng() % n); };
  Op op{};
  op.what = nstates < 6 ? int(pick(2)) : int(pick(6));
  op.x = pick(nstates);
  op.y = pick(4) == 0 ? op.x : pick(nstates); // self-loops now and then
  op.pos = pick(3);
  op.kind = kKinds[pick(sizeof kKinds / sizeof kKinds[0])];
  op.co = static_cast<RegColor>(op.kind == ARC_EMPTY ? 0 : pick(kColors));
  return op;
}

// Applies one operation to both twins, moving in `moved` and copying and
// freeing in `copied`.
void apply(const Op& op, Graph& moved, Graph& copied) {
  auto act = [&](Graph& g, bool move) {
    RegNfa* nfa = g.nfa;
    RegState* x = g.states[op.x];
    RegState* y = g.states[op.y];
    switch (op.what) {
    case 0: g.states.push_back(newstate(nfa)); break;
    case 1: newarc(nfa, op.kind, op.co, x, y); break;
    case 2: { // one arc gets a new source or a new target
      bool in = op.pos % 2 == 0;
      RegArc* a = g.arc(op.x, op.pos, in);
      if (a == nullptr) break;
      RegState* from = in ? a->from : y;
      RegState* to = in ? y : a->to;
      if (move)
        movearc(nfa, a, from, to);
      else
        copy_and_free(nfa, a, from, to);
      break;
    }
    case 3:
      if (move) {
        moveins(nfa, x, y);
      } else {
        while (RegArc* a = x->ins) copy_and_free(nfa, a, a->from, y);
      }
      break;
    case 4:
      if (move) {
        moveouts(nfa, x, y);
      } else {
        while (RegArc* a = x->outs) copy_and_free(nfa, a, y, a->to);
      }
      break;
    case 5:
      if (RegArc* a = g.arc(op.x, op.pos, false)) freearc(nfa, a);
      break;
    }
  };
  act(moved, true);
  act(copied, false);
}

class NfaGraph : public ::testing::TestWithParam<bool> {};

TEST_P(NfaGraph, MovingArcsLeavesTheListsCopyingAndFreeingLeaves) {
  const bool per_node = GetParam();
  for (unsigned seed = 1; seed <= 25; seed++) {
    Graph moved(per_node);
    Graph copied(per_node);
    ASSERT_EQ(moved.lists(), copied.lists());
    std::mt19937 rng(seed);
    for (int step = 0; step < 300; step++) {
      Op op = random_op(rng, moved.states.size());
      apply(op, moved, copied);
      ASSERT_EQ(moved.lists(), copied.lists())
          << "seed " << seed << " step " << step << " op " << op.what;
      moved.check_counts();
      copied.check_counts();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// The parser's inline primitives against the general ones: a new state
// with an arc into it (nfa_addarc_to_new against newarc), and the one-arc
// move onto a new state (nfa_move_single_in against moveins), among
// arcs of every kind added at random.
TEST_P(NfaGraph, InlinePrimitivesLeaveTheListsTheGeneralOnesLeave) {
  const bool per_node = GetParam();
  for (unsigned seed = 1; seed <= 12; seed++) {
    Graph general(per_node);
    Graph inlined(per_node);
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return size_t(rng() % n); };
    for (int step = 0; step < 200; step++) {
      size_t x = pick(general.states.size());
      size_t y = pick(general.states.size());
      int kind = kKinds[pick(sizeof kKinds / sizeof kKinds[0])];
      RegColor co = static_cast<RegColor>(kind == ARC_EMPTY ? 0 : pick(kColors));
      int what = int(pick(3));
      for (Graph* g : {&general, &inlined}) {
        bool fast = g == &inlined;
        RegNfa* nfa = g->nfa;
        RegState* a = g->states[x];
        RegState* b = g->states[y];
        if (what == 0) { // any arc
          newarc(nfa, kind, co, a, b);
          continue;
        }
        RegState* s = fast ? nfa_newstate_ok(nfa, 0) : newstate(nfa);
        g->states.push_back(s);
        if (what == 1) { // an arc into the new state
          if (fast)
            nfa_addarc_to_new(nfa, kind, co, a, s);
          else
            newarc(nfa, kind, co, a, s);
        } else if (!fast || !nfa_move_single_in(nfa, a, s)) { // a's in-arcs onto it
          moveins(nfa, a, s);
        }
      }
      ASSERT_EQ(general.lists(), inlined.lists())
          << "seed " << seed << " step " << step << " op " << what;
      inlined.check_counts();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// The literal run's chain of plain arcs against newstate and newarc: the
// same lists, state numbers, live chain, counters and carve position, with
// chains long enough to cross chunk boundaries, among arcs of every kind.
TEST(NfaGraphChain, PlainChainLeavesWhatNewstateAndNewarcLeave) {
  for (unsigned seed = 1; seed <= 8; seed++) {
    Graph general(false);
    Graph chained(false);
    std::mt19937 rng(seed);
    auto pick = [&](size_t n) { return size_t(rng() % n); };
    for (int step = 0; step < 60; step++) {
      size_t x = pick(general.states.size());
      size_t y = pick(general.states.size());
      int kind = kKinds[pick(sizeof kKinds / sizeof kKinds[0])];
      RegColor co = static_cast<RegColor>(kind == ARC_EMPTY ? 0 : pick(kColors));
      bool chain = pick(2) == 0;
      size_t length = 1 + pick(24);
      std::vector<RegColor> colors;
      for (size_t i = 0; i < length; i++) colors.push_back(static_cast<RegColor>(pick(kColors)));
      for (Graph* g : {&general, &chained}) {
        RegNfa* nfa = g->nfa;
        RegState* from = g->states[x];
        if (!chain) {
          newarc(nfa, kind, co, from, g->states[y]);
          continue;
        }
        if (g == &general) {
          for (RegColor c : colors) {
            RegState* s = newstate(nfa);
            newarc(nfa, ARC_PLAIN, c, from, s);
            g->states.push_back(s);
            from = s;
          }
          continue;
        }
        ASSERT_TRUE(NfaPlainChain::usable(nfa));
        NfaPlainChain links(nfa);
        for (RegColor c : colors) {
          RegState* s = links.step(c, g->cm->cd[c], from);
          if (s == nullptr) { // the general primitives, as the parser does
            s = nfa_newstate_ok(nfa, 0);
            nfa_addarc_to_new(nfa, ARC_PLAIN, c, from, s);
            links = NfaPlainChain(nfa);
          }
          g->states.push_back(s);
          from = s;
        }
        links.finish();
      }
      ASSERT_EQ(general.lists(), chained.lists()) << "seed " << seed << " step " << step;
      const RegNfa* a = general.nfa;
      const RegNfa* b = chained.nfa;
      ASSERT_EQ(a->nstates, b->nstates);
      ASSERT_EQ(a->nlive, b->nlive);
      ASSERT_EQ(a->roomleft, b->roomleft) << "seed " << seed << " step " << step;
      ASSERT_EQ(a->slast->no, b->slast->no);
      for (size_t i = 0; i < general.states.size(); i++) {
        ASSERT_EQ(general.states[i]->no, chained.states[i]->no) << "state " << i;
        ASSERT_EQ(general.states[i]->flag, chained.states[i]->flag) << "state " << i;
        ASSERT_EQ(general.states[i]->tmp, nullptr);
        ASSERT_EQ(chained.states[i]->tmp, nullptr);
      }
      std::vector<int> live_a;
      std::vector<int> live_b;
      for (const RegState* s = a->states; s != nullptr; s = s->next) live_a.push_back(s->no);
      for (const RegState* s = b->states; s != nullptr; s = s->next) live_b.push_back(s->no);
      ASSERT_EQ(live_a, live_b);
      for (const RegState* s = b->slast; s != nullptr; s = s->prev) live_b.pop_back();
      ASSERT_TRUE(live_b.empty());                    // the back links walk the same chain
      for (size_t c = 0; c <= chained.cm->max; c++) { // the colour chains' back links
        const RegArc* prev = nullptr;
        for (const RegArc* arc = chained.cm->cd[c].arcs; arc != nullptr; arc = arc->colorchain) {
          ASSERT_EQ(arc->colorchainRev, prev) << "colour " << c;
          prev = arc;
        }
      }
      chained.check_counts();
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MainAndPerNode, NfaGraph, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "PerNode" : "Main");
                         });

} // namespace
