// Removing empty arcs one at a time.
//
// The parser joins every branch of an alternation to the group's ends by
// two empty arcs, so a long alternation leaves a few hundred of them, and
// most join a state with a single arc on the far side to the group's end.
// The pass visits the states in chain order and their out-arcs in list
// order; which end each removal keeps decides which states survive, and so
// the numbering of everything built later. The quick pass below makes the
// same removals in the same order as the general settle loop of the
// optimiser (fixempties in nfa_optimize.cpp): it walks the live chain in
// place of a copy of it (removals make no states, so the two agree) and
// merges the common single-arc ends without the general moves' searches.
#include <atomic>

#include "regex/nfa.h"
#include "regex/nfa_fold.h"

namespace qd::vxpcore::internal {

namespace {

std::atomic<bool> quick_pass{true};

// Whether the removal works on the source's side (its in-arcs copied or
// moved to the target) rather than on the target's: the side with fewer
// arcs to carry over, then the one with fewer on its other side.
bool use_from(const RegState* from, const RegState* to) {
  if (from->nouts > to->nins) return false;
  return !(from->nouts == to->nins && from->nins > to->nouts);
}

// unempty, with the commonest merges folded in one step.
void quick_unempty(RegNfa* nfa, RegArc* a) {
  RegState* from = a->from;
  RegState* to = a->to;
  if (from != to && nfa->v->err == 0) {
    if (use_from(from, to)) {
      if (from->nouts == 1 && from->flag == 0) {
        fold_into_target(nfa, a);
        return;
      }
    } else if (to->nins == 1 && to->flag == 0) {
      fold_into_source(nfa, a);
      return;
    }
  }
  unempty(nfa, a);
}

} // namespace

bool quick_empty_pass() { return quick_pass.load(std::memory_order_relaxed); }
void quick_empty_pass(bool on) { quick_pass.store(on, std::memory_order_relaxed); }

void unempty(RegNfa* nfa, RegArc* a) {
  RegState* from = a->from;
  RegState* to = a->to;
  if (from == to) {
    freearc(nfa, a);
    return;
  }
  const bool usefrom = use_from(from, to);
  freearc(nfa, a);
  if (usefrom) {
    if (from->nouts == 0 && from->flag == 0) {
      moveins(nfa, from, to);
      dropstate(nfa, from);
    } else {
      copyins(nfa, from, to);
    }
  } else {
    if (to->nins == 0 && to->flag == 0) {
      moveouts(nfa, to, from);
      dropstate(nfa, to);
    } else {
      copyouts(nfa, to, from);
    }
  }
}

void unempty_pass(RegNfa* nfa, long* budget) {
  bool progress = arcs_of(nfa, ARC_EMPTY) != 0;
  while (progress && nfa->v->err == 0) {
    progress = false;
    for (RegState* s = nfa->states; s != nullptr;) {
      RegArc* a = s->outs;
      while (a != nullptr && a->type != ARC_EMPTY) a = a->outchain;
      if (a == nullptr) { // most states: nothing to do
        s = s->next;
        continue;
      }
      // A removal drops at most one state: `s` itself (then the one after
      // it is still live and next) or the target of its arc.
      RegState* after = nullptr;
      for (RegArc* nexta = nullptr; a != nullptr && nfa->v->err == 0; a = nexta) {
        nexta = a->outchain;
        if (a->type != ARC_EMPTY) continue;
        // Out of budget: no later step would change anything either.
        if (*budget <= 0) return;
        --*budget;
        after = s->next;
        quick_unempty(nfa, a);
        if (s->no < 0) break;
      }
      if (nfa->v->err != 0) return;
      progress = true;
      if (arcs_of(nfa, ARC_EMPTY) == 0) return;
      s = s->no >= 0 ? s->next : after;
    }
  }
}

} // namespace qd::vxpcore::internal
