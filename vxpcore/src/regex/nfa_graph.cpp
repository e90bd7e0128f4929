// States and arcs of the working automaton.
//
// States and arcs come from the automaton's chunks (nfa_memory.cpp). Freed
// ones go on the automaton's recycled lists and are reused first, so a
// rebuilt region costs no allocation. New arcs go to the heads of both
// lists, which makes freeing the newest arc cheap, and newarc refuses
// duplicates so that repeated construction does not grow the graph.
#include "regex/nfa.h"

#include <cstdlib>

#include "regex/colormap.h"
#include "regex/nfa_fold.h"
#include "regex/nfa_graph_inline.h"
#include "regex/nfa_memory.h"

namespace qd::vxpcore::internal {

namespace {

void freestate(RegNfa* nfa, RegState* s) { unlist_state(nfa, s); }

} // namespace

RegState* newstate(RegNfa* nfa) { return nfa_newstate(nfa, 0); }

RegNfa* newnfa(RegCompiler* v, RegColorMap* cm, RegNfa* parent) {
  auto* nfa = static_cast<RegNfa*>(std::calloc(1, sizeof(RegNfa)));
  if (nfa == nullptr) {
    seterr(v, REG_ESPACE);
    return nullptr;
  }
  nfa->cm = cm;
  nfa->v = v;
  nfa->parent = parent;
  nfa->bos[0] = nfa->bos[1] = COLORLESS;
  nfa->eos[0] = nfa->eos[1] = COLORLESS;
  nfa->post = nfa_newstate(nfa, '@');
  nfa->pre = nfa_newstate(nfa, '>');
  nfa->init = newstate(nfa);
  nfa->final = newstate(nfa);
  if (v->err) {
    freenfa(nfa);
    return nullptr;
  }
  // The states are fresh, so no arc can be a duplicate: per-node automata
  // of patterns with many colours are built without searching.
  for (size_t co = 0; co <= cm->max && !v->err; co++) {
    const RegColorDesc& cd = cm->cd[co];
    if ((cd.flags & (REG_COLOR_FREE | REG_COLOR_PSEUDO)) || size_t(cd.sub) == co) continue;
    nfa_addarc(nfa, ARC_PLAIN, static_cast<RegColor>(co), nfa->pre, nfa->init);
    nfa_addarc(nfa, ARC_PLAIN, static_cast<RegColor>(co), nfa->final, nfa->post);
  }
  newarc(nfa, ARC_BOL, 1, nfa->pre, nfa->init);
  newarc(nfa, ARC_BOL, 0, nfa->pre, nfa->init);
  newarc(nfa, ARC_EOL, 1, nfa->final, nfa->post);
  newarc(nfa, ARC_EOL, 0, nfa->final, nfa->post);
  if (v->err) {
    freenfa(nfa);
    return nullptr;
  }
  return nfa;
}

void freenfa(RegNfa* nfa) {
  if (nfa == nullptr) return;
  // The colour chains hold the main automaton's arcs only: empty them all
  // so the map never points into freed states.
  if (nfa->parent == nullptr && nfa->cm != nullptr) {
    for (size_t co = 0; co <= nfa->cm->max; co++) nfa->cm->cd[co].arcs = nullptr;
  }
  nfa_release(nfa);
  std::free(nfa);
}

void dropstate(RegNfa* nfa, RegState* s) {
  while (s->ins != nullptr) freearc(nfa, s->ins);
  while (s->outs != nullptr) freearc(nfa, s->outs);
  freestate(nfa, s);
}

RegArc* findarc(RegState* s, int kind, RegColor co) {
  for (RegArc* a = s->outs; a != nullptr; a = a->outchain) {
    if (a->type == kind && a->co == co) return a;
  }
  return nullptr;
}

// Whether the arc exists. A duplicate would be on from's out-list, on to's
// in-list and (in the main automaton) on its colour's chain, so the lists
// are walked in step and the search ends with the shortest: pre and init
// gain one arc per colour, and a full scan each time would be quadratic.
bool nfa_hasarc(const RegNfa* nfa, int kind, RegColor co, const RegState* from,
                const RegState* to) {
  const RegArc* x = from->outs;
  const RegArc* y = to->ins;
  if (x == nullptr || y == nullptr) return false; // an arc would be on both lists
  bool chained =
      coloured_kind(kind) && nfa->parent == nullptr && co >= 0 && size_t(co) <= nfa->cm->max;
  const RegArc* z = chained ? nfa->cm->cd[co].arcs : nullptr;
  for (;;) {
    if (x == nullptr) return false;
    if (x->to == to && x->co == co && x->type == kind) return true;
    x = x->outchain;
    if (y == nullptr) return false;
    if (y->from == from && y->co == co && y->type == kind) return true;
    y = y->inchain;
    if (chained) {
      if (z == nullptr) return false;
      if (z->from == from && z->to == to && z->type == kind) return true;
      z = z->colorchain;
    }
  }
}

void newarc(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  nfa_newarc(nfa, kind, co, from, to);
}

void newarc_unique(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to) {
  if (nfa->v->err) return;
  nfa_addarc(nfa, kind, co, from, to);
}

namespace {

// movearc's work, inlined into the whole-state moves.
inline void relink(RegNfa* nfa, RegArc* a, RegState* from, RegState* to) {
  if (nfa->v->err || (from->outs != nullptr && to->ins != nullptr &&
                      nfa_hasarc(nfa, a->type, static_cast<RegColor>(a->co), from, to))) {
    freearc(nfa, a);
    return;
  }
  // Off the old ends' lists, then onto the heads of the new ends' lists,
  // where a copy would go; the colour chain likewise. An arc already at the
  // head of a list it stays on keeps its place there.
  RegState* oldfrom = a->from;
  RegState* oldto = a->to;
  if ((from == to || oldfrom == oldto) && constraint_kind(a->type)) {
    nfa->constraint_selfloops += int(from == to) - int(oldfrom == oldto);
  }
  if (oldfrom != from || a->outchainRev != nullptr) {
    if (a->outchainRev != nullptr)
      a->outchainRev->outchain = a->outchain;
    else
      oldfrom->outs = a->outchain;
    if (a->outchain != nullptr) a->outchain->outchainRev = a->outchainRev;
    oldfrom->nouts--;
    a->from = from;
    a->outchain = from->outs;
    a->outchainRev = nullptr;
    if (from->outs != nullptr) from->outs->outchainRev = a;
    from->outs = a;
    from->nouts++;
  }
  if (oldto != to || a->inchainRev != nullptr) {
    if (a->inchainRev != nullptr)
      a->inchainRev->inchain = a->inchain;
    else
      oldto->ins = a->inchain;
    if (a->inchain != nullptr) a->inchain->inchainRev = a->inchainRev;
    oldto->nins--;
    a->to = to;
    a->inchain = to->ins;
    a->inchainRev = nullptr;
    if (to->ins != nullptr) to->ins->inchainRev = a;
    to->ins = a;
    to->nins++;
  }
  if (a->colorchainRev != nullptr && coloured_kind(a->type) && nfa->parent == nullptr) {
    uncolorchain(nfa->cm, a);
    colorchain(nfa->cm, a);
  }
}

} // namespace

void movearc(RegNfa* nfa, RegArc* a, RegState* from, RegState* to) { relink(nfa, a, from, to); }

void moveins(RegNfa* nfa, RegState* old, RegState* to) {
  if (nfa->v->err) return;
  while (RegArc* a = old->ins) relink(nfa, a, a->from, to);
}

void moveouts(RegNfa* nfa, RegState* old, RegState* to) {
  if (nfa->v->err) return;
  while (RegArc* a = old->outs) relink(nfa, a, to, a->to);
}

void freearc(RegNfa* nfa, RegArc* victim) {
  RegState* from = victim->from;
  RegState* to = victim->to;
  if (coloured_kind(victim->type) && nfa->parent == nullptr) uncolorchain(nfa->cm, victim);
  nfa->arcs_of_kind[victim->type & 0x7F]--;
  if (from == to && constraint_kind(victim->type)) nfa->constraint_selfloops--;
  if (victim->outchainRev != nullptr)
    victim->outchainRev->outchain = victim->outchain;
  else
    from->outs = victim->outchain;
  if (victim->outchain != nullptr) victim->outchain->outchainRev = victim->outchainRev;
  from->nouts--;
  if (victim->inchainRev != nullptr)
    victim->inchainRev->inchain = victim->inchain;
  else
    to->ins = victim->inchain;
  if (victim->inchain != nullptr) victim->inchain->inchainRev = victim->inchainRev;
  to->nins--;
  victim->outchainRev = nullptr;
  victim->inchainRev = nullptr;
  victim->type = 0;
  victim->from = nullptr;
  victim->to = nullptr;
  victim->inchain = nullptr;
  victim->outchain = nfa->freearcs;
  nfa->freearcs = victim;
}

} // namespace qd::vxpcore::internal
