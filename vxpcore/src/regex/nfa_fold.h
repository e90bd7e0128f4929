// Removing an empty arc by merging its ends, for the empty-arc pass
// (nfa_empty_pass.cpp), which makes these merges by the hundred on a long
// alternation: inline, and without the general moves' per-arc searches.
#ifndef QD_VXPCORE_REGEX_NFA_FOLD_H
#define QD_VXPCORE_REGEX_NFA_FOLD_H

#include "regex/colormap.h"
#include "regex/nfa.h"

namespace qd::vxpcore::internal {

// Takes a state without arcs off the live chain onto the recycled list.
inline void unlist_state(RegNfa* nfa, RegState* s) {
  s->no = -1;
  s->flag = 0;
  if (s->next != nullptr)
    s->next->prev = s->prev;
  else
    nfa->slast = s->prev;
  if (s->prev != nullptr)
    s->prev->next = s->next;
  else
    nfa->states = s->next;
  s->prev = nullptr;
  s->next = nfa->free;
  nfa->free = s;
  nfa->nlive--;
}

// Whether `from` has an arc of that kind and colour into `to`: the shorter
// of the two lists that would both hold it is walked.
inline bool linked(int kind, int co, const RegState* from, const RegState* to) {
  if (from->nouts <= to->nins) {
    for (const RegArc* x = from->outs; x != nullptr; x = x->outchain) {
      if (x->to == to && x->co == co && x->type == kind) return true;
    }
  } else {
    for (const RegArc* y = to->ins; y != nullptr; y = y->inchain) {
      if (y->from == from && y->co == co && y->type == kind) return true;
    }
  }
  return false;
}

// An arc that moves to the head of its colour's chain, as a re-created one
// would stand there. Only an arc on a chain has one before it there (arcs
// are made with both chain links null, and only chaining sets them).
inline void rechain(RegNfa* nfa, RegArc* a) {
  if (a->colorchainRev != nullptr) {
    uncolorchain(nfa->cm, a);
    colorchain(nfa->cm, a);
  }
}

// freearc for an empty arc between two states: no colour chain, no
// constraint count.
inline void free_empty(RegNfa* nfa, RegArc* a) {
  RegState* from = a->from;
  RegState* to = a->to;
  nfa->arcs_of_kind[ARC_EMPTY & 0x7F]--;
  if (a->outchainRev != nullptr)
    a->outchainRev->outchain = a->outchain;
  else
    from->outs = a->outchain;
  if (a->outchain != nullptr) a->outchain->outchainRev = a->outchainRev;
  from->nouts--;
  if (a->inchainRev != nullptr)
    a->inchainRev->inchain = a->inchain;
  else
    to->ins = a->inchain;
  if (a->inchain != nullptr) a->inchain->inchainRev = a->inchainRev;
  to->nins--;
  a->outchainRev = nullptr;
  a->inchainRev = nullptr;
  a->type = 0;
  a->from = nullptr;
  a->to = nullptr;
  a->inchain = nullptr;
  a->outchain = nfa->freearcs;
  nfa->freearcs = a;
}

inline void count_selfloop_change(RegNfa* nfa, const RegArc* a, bool was, bool is) {
  if ((was || is) && constraint_kind(a->type)) nfa->constraint_selfloops += int(is) - int(was);
}

// Removing the empty arc `empty` by merging its ends, as freeing it, moving
// the arcs of one end to the other (moveins/moveouts) and dropping that end
// would, every list left in the same order. A moved arc can only meet a
// twin when the far end of it has another arc, and most states of a long
// alternation have one arc on each side, so the twin search is mostly
// skipped. Only while no error is recorded (the moves would free instead).
//
// fold_into_target: the source has no other out-arc and no flag; its
// in-arcs go to the target.
inline void fold_into_target(RegNfa* nfa, RegArc* empty) {
  RegState* old = empty->from;
  RegState* to = empty->to;
  free_empty(nfa, empty);
  while (RegArc* b = old->ins) {
    RegState* src = b->from;
    if (src->nouts > 1 && to->ins != nullptr && linked(b->type, b->co, src, to)) {
      freearc(nfa, b);
      continue;
    }
    count_selfloop_change(nfa, b, src == old, src == to);
    if (b->outchainRev != nullptr) { // to the head of its source's list
      b->outchainRev->outchain = b->outchain;
      if (b->outchain != nullptr) b->outchain->outchainRev = b->outchainRev;
      b->outchain = src->outs;
      b->outchainRev = nullptr;
      src->outs->outchainRev = b;
      src->outs = b;
    }
    old->ins = b->inchain; // b heads old's list
    if (b->inchain != nullptr) b->inchain->inchainRev = nullptr;
    old->nins--;
    b->to = to;
    b->inchain = to->ins;
    if (to->ins != nullptr) to->ins->inchainRev = b;
    to->ins = b;
    to->nins++;
    rechain(nfa, b);
  }
  unlist_state(nfa, old);
}

// fold_into_source: the target has no other in-arc and no flag; its
// out-arcs leave from the source.
inline void fold_into_source(RegNfa* nfa, RegArc* empty) {
  RegState* from = empty->from;
  RegState* old = empty->to;
  free_empty(nfa, empty);
  while (RegArc* b = old->outs) {
    RegState* dst = b->to;
    if (dst->nins > 1 && from->outs != nullptr && linked(b->type, b->co, from, dst)) {
      freearc(nfa, b);
      continue;
    }
    count_selfloop_change(nfa, b, dst == old, dst == from);
    if (b->inchainRev != nullptr) { // to the head of its target's list
      b->inchainRev->inchain = b->inchain;
      if (b->inchain != nullptr) b->inchain->inchainRev = b->inchainRev;
      b->inchain = dst->ins;
      b->inchainRev = nullptr;
      dst->ins->inchainRev = b;
      dst->ins = b;
    }
    old->outs = b->outchain; // b heads old's list
    if (b->outchain != nullptr) b->outchain->outchainRev = nullptr;
    old->nouts--;
    b->from = from;
    b->outchain = from->outs;
    if (from->outs != nullptr) from->outs->outchainRev = b;
    from->outs = b;
    from->nouts++;
    rechain(nfa, b);
  }
  unlist_state(nfa, old);
}

} // namespace qd::vxpcore::internal

#endif
