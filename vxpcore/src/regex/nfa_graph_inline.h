// The graph primitives' common work, inline: making a state, adding an arc,
// and the single-arc move a branch makes per character. The parser builds
// a plain character with these back to back; out of line they cost more in
// calls and register saves than in the work itself.
#ifndef QD_VXPCORE_REGEX_NFA_GRAPH_INLINE_H
#define QD_VXPCORE_REGEX_NFA_GRAPH_INLINE_H

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/nfa_memory.h"

namespace qd::vxpcore::internal {

// A new state at the end of the live chain (newstate's work; pre and post
// carry their flag), when the caller knows that no error is recorded.
inline RegState* nfa_newstate_ok(RegNfa* nfa, char flag) {
  if (nfa->nlive >= REG_MAX_STATES) {
    seterr(nfa->v, REG_ESPACE); // the automaton would outgrow 16-bit numbers
    return nullptr;
  }
  RegState* s = nfa->free;
  if (s != nullptr) {
    nfa->free = s->next;
  } else {
    s = static_cast<RegState*>(nfa_carve(nfa, sizeof(RegState)));
    if (s == nullptr) return nullptr;
  }
  s->no = nfa->nstates++;
  s->flag = flag;
  s->nins = 0;
  s->ins = nullptr;
  s->nouts = 0;
  s->outs = nullptr;
  s->tmp = nullptr;
  s->next = nullptr;
  s->prev = nfa->slast;
  if (nfa->slast != nullptr) nfa->slast->next = s;
  if (nfa->states == nullptr) nfa->states = s;
  nfa->slast = s;
  nfa->nlive++;
  return s;
}

// A new state, or null once an error is recorded.
inline RegState* nfa_newstate(RegNfa* nfa, char flag) {
  if (nfa->v->err) return nullptr;
  return nfa_newstate_ok(nfa, flag);
}

// Room for an arc: a recycled one first.
inline RegArc* nfa_allocarc(RegNfa* nfa) {
  RegArc* a = nfa->freearcs;
  if (a == nullptr) return static_cast<RegArc*>(nfa_carve(nfa, sizeof(RegArc)));
  nfa->freearcs = a->outchain;
  return a;
}

// Adds an arc known to be new, at the heads of its ends' lists and of its
// colour's chain; `kToNew` when `to` has no arcs yet, as a state just made
// has (its in-list then gets the arc alone).
template <bool kToNew>
inline void nfa_addarc_at_heads(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  RegArc* a = nfa_allocarc(nfa);
  if (a == nullptr) return;
  a->type = kind;
  a->co = co;
  a->from = from;
  a->to = to;
  a->outchain = from->outs;
  a->outchainRev = nullptr;
  if (from->outs != nullptr) from->outs->outchainRev = a;
  from->outs = a;
  a->inchain = kToNew ? nullptr : to->ins;
  a->inchainRev = nullptr;
  if (!kToNew && to->ins != nullptr) to->ins->inchainRev = a;
  to->ins = a;
  a->colorchain = nullptr;
  a->colorchainRev = nullptr;
  from->nouts++;
  if (kToNew)
    to->nins = 1;
  else
    to->nins++;
  nfa->arcs_of_kind[kind & 0x7F]++;
  if (from == to && constraint_kind(kind)) nfa->constraint_selfloops++;
  if (coloured_kind(kind) && nfa->parent == nullptr) colorchain(nfa->cm, a);
}

inline void nfa_addarc(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  nfa_addarc_at_heads<false>(nfa, kind, co, from, to);
}

// nfa_addarc for an arc into a state that has no arcs yet.
inline void nfa_addarc_to_new(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  nfa_addarc_at_heads<true>(nfa, kind, co, from, to);
}

// Whether the arc exists (nfa_graph.cpp).
bool nfa_hasarc(const RegNfa* nfa, int kind, RegColor co, const RegState* from, const RegState* to);

// newarc's work when the caller knows that no error is recorded: no
// duplicate search when either list is empty, since a duplicate would be on
// both.
inline void nfa_newarc_ok(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  if (from->outs != nullptr && to->ins != nullptr && nfa_hasarc(nfa, kind, co, from, to)) return;
  nfa_addarc(nfa, kind, co, from, to);
}

// newarc's work: nothing once an error is recorded.
inline void nfa_newarc(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  if (nfa->v->err) return;
  nfa_newarc_ok(nfa, kind, co, from, to);
}

// moveins(old, to) when old has exactly one in-arc and `to` none, as a
// fresh state of a branch has: no duplicate is possible, the arc keeps its
// source and out-list place unless it is not at that list's head, and it
// goes to the head of its colour's chain as a re-created arc would. False,
// having done nothing, in any other case. The caller knows that no error is
// recorded (moveins does nothing after one).
inline bool nfa_move_single_in(RegNfa* nfa, RegState* old, RegState* to) {
  RegArc* a = old->ins;
  if (a == nullptr || a->inchain != nullptr || to->ins != nullptr || a->outchainRev != nullptr ||
      a->from == old || a->from == to) {
    return false;
  }
  old->ins = nullptr;
  old->nins--;
  a->to = to;
  to->ins = a;
  to->nins++;
  if (a->colorchainRev != nullptr && coloured_kind(a->type) && nfa->parent == nullptr) {
    uncolorchain(nfa->cm, a);
    colorchain(nfa->cm, a);
  }
  return true;
}

// A chain of plain arcs, each into a state made for it, as a literal run
// makes them: the same records, numbers, links and carve order as
// nfa_newstate_ok followed by nfa_addarc_to_new, with the automaton's
// counters and room held in locals between steps (stores through the
// records would otherwise make every step reload them). Only for the main
// automaton while no recycled state or arc waits (the caller checks
// usable()); finish() writes the locals back, and nothing else may touch the
// automaton in between.
class NfaPlainChain {
 public:
  explicit NfaPlainChain(RegNfa* nfa)
      : nfa_(nfa),
        room_(nfa->room),
        roomleft_(nfa->roomleft),
        slast_(nfa->slast),
        nstates_(nfa->nstates),
        nlive_(nfa->nlive),
        plain_(nfa->arcs_of_kind[ARC_PLAIN & 0x7F]) {}

  static bool usable(const RegNfa* nfa) {
    return nfa->parent == nullptr && nfa->free == nullptr && nfa->freearcs == nullptr &&
           nfa->slast != nullptr;
  }

  // A new state, and the arc of colour co (whose descriptor is cd) from ->
  // it. Null, with the locals written back, when the step needs the general
  // primitives (a fresh chunk, or the state limit): the caller then makes
  // the step with them.
  RegState* step(RegColor co, RegColorDesc& cd, RegState* from) {
    if (nlive_ >= REG_MAX_STATES || roomleft_ < kStep) {
      finish();
      return nullptr;
    }
    RegState* s = reinterpret_cast<RegState*>(room_);
    RegArc* a = reinterpret_cast<RegArc*>(room_ + kState);
    room_ += kStep;
    roomleft_ -= kStep;
    s->no = nstates_++;
    s->flag = 0;
    s->nins = 1;
    s->ins = a;
    s->nouts = 0;
    s->outs = nullptr;
    s->tmp = nullptr;
    s->next = nullptr;
    s->prev = slast_;
    slast_->next = s;
    slast_ = s;
    nlive_++;
    a->type = ARC_PLAIN;
    a->co = co;
    a->from = from;
    a->to = s;
    a->outchain = from->outs;
    a->outchainRev = nullptr;
    if (from->outs != nullptr) from->outs->outchainRev = a;
    from->outs = a;
    a->inchain = nullptr;
    a->inchainRev = nullptr;
    from->nouts++;
    plain_++;
    a->colorchain = cd.arcs;
    a->colorchainRev = nullptr;
    if (cd.arcs != nullptr) cd.arcs->colorchainRev = a;
    cd.arcs = a;
    return s;
  }

  void finish() {
    nfa_->room = room_;
    nfa_->roomleft = roomleft_;
    nfa_->slast = slast_;
    nfa_->nstates = nstates_;
    nfa_->nlive = nlive_;
    nfa_->arcs_of_kind[ARC_PLAIN & 0x7F] = plain_;
  }

 private:
  // nfa_carve's rounded sizes.
  static constexpr size_t kState = nfa_carved_size(sizeof(RegState));
  static constexpr size_t kArc = nfa_carved_size(sizeof(RegArc));
  static constexpr size_t kStep = kState + kArc;

  RegNfa* nfa_;
  unsigned char* room_;
  size_t roomleft_;
  RegState* slast_;
  int nstates_;
  int nlive_;
  int plain_;
};

} // namespace qd::vxpcore::internal

#endif
