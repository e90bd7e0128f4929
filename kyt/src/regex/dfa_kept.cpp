// The automata a program keeps between calls.
//
// A call that starts from empty caches builds every DFA state and transition
// it enters, one `miss` each; on a short text that is most of the call. Both
// searches therefore leave their DFAs with the program when they end, and the
// next call, and the next check of the same constraint, start from the states
// they already hold. The search without back references keeps the search
// automaton's, the expression's and those of its lookahead constraints. The
// search with back references keeps the search and the expression DFAs and
// those of the first KEPT_NODES nodes of its dissection tree; with them it
// also keeps what the tree's shape answers without scanning (node_shape.cpp:
// the scans of fixed-length nodes such as `(\w)\1`) and, when every split of
// the tree is fixed, the precomputed dissection (fixed_plan.cpp). Every scan
// counts its steps at its automaton's step cost, kept or fresh (dfa.h), so
// the work budget of a search runs out where it would with fresh DFAs. A
// cached transition depends only on the source set and the
// colour (transitions that a lookahead constraint took part in are never
// cached) and every scan resets the positions the sets remember, so a kept
// DFA answers exactly as a fresh one: only the time changes.
//
// One record is kept per program. A call takes it with an atomic exchange
// (leaving null, so that a concurrent call builds DFAs of its own, as
// before) and gives it back the same way; of two records given back, the
// later stays and the earlier is released.
//
// A program that has served a few calls also gets the colour of every unit
// in one 64 KB table, for maps of at most 256 colours: a scan then finds a
// unit's colour with one load instead of two. Once warm, the search DFA also
// skips between matches to the next unit that can begin one, when those
// units form at most four ranges (dfa_skip.cpp).
#include <cstdlib>

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

void release(RegExecCache* cache) {
  RegKeptDfas* k = static_cast<RegKeptDfas*>(cache);
  freedfa(k->search);
  freedfa(k->tree);
  for (int i = 0; i < k->nlacons; i++) freedfa(k->lacons[i]);
  std::free(k->lacons);
  for (int i = 0; i < k->nnodes; i++) freedfa(k->nodes[i]);
  std::free(k->nodes);
  std::free(k->shapes);
  std::free(k->treeshape);
  std::free(k->plan);
  std::free(k->colors);
  std::free(k);
}

} // namespace

RegKeptDfas* takekept(const RegProgram* g) {
  RegExecCache* c = __atomic_exchange_n(&g->exec_cache, nullptr, __ATOMIC_ACQ_REL);
  if (c != nullptr) return static_cast<RegKeptDfas*>(c);
  RegKeptDfas* k = static_cast<RegKeptDfas*>(std::malloc(sizeof(RegKeptDfas)));
  if (k == nullptr) return nullptr;
  k->release = release;
  k->search = nullptr;
  k->tree = nullptr;
  k->lacons = nullptr;
  k->nlacons = 0;
  k->nodes = nullptr;
  k->shapes = nullptr;
  k->nnodes = 0;
  k->treeshape = nullptr;
  k->plan = nullptr;
  k->plankind = 0;
  k->charcolors = -1;
  k->clearall = -1;
  k->colors = nullptr;
  k->nocolors = false;
  if (g->nlookaheads > 0) {
    k->lacons =
        static_cast<RegDfa**>(std::calloc(static_cast<size_t>(g->nlookaheads), sizeof(RegDfa*)));
    if (k->lacons == nullptr) {
      std::free(k);
      return nullptr;
    }
    k->nlacons = g->nlookaheads;
  }
  return k;
}

RegDfa* keptnodedfa(RegExecutor* v, const subre* t, bool* failed) {
  RegKeptDfas* k = v->keptnodes;
  *failed = false;
  if (k != nullptr && t->retry > 0 && t->retry < k->nnodes) {
    RegDfa* d = k->nodes[t->retry];
    if (d != nullptr && d->cnfa == &t->cnfa) return d; // the common case
  }
  if (k == nullptr || t->retry <= 0 || t->retry >= KEPT_NODES || t->retry >= v->g->ntree)
    return nullptr;
  const RegCompactNfa* c = nodecnfa(v, t);
  if (c == nullptr) {
    *failed = true;
    return nullptr;
  }
  if (c->nstates > FEWSTATES / 2 || c->ncolors > FEWCOLORS) return nullptr;
  if (k->nodes == nullptr) {
    const int n = v->g->ntree < KEPT_NODES ? v->g->ntree : KEPT_NODES;
    k->nodes = static_cast<RegDfa**>(std::calloc(static_cast<size_t>(n), sizeof(RegDfa*)));
    k->shapes =
        static_cast<RegNodeShape*>(std::calloc(static_cast<size_t>(n), sizeof(RegNodeShape)));
    if (k->nodes == nullptr || k->shapes == nullptr) {
      std::free(k->nodes);
      std::free(k->shapes);
      k->nodes = nullptr;
      k->shapes = nullptr;
      seterr(v, REG_ESPACE);
      *failed = true;
      return nullptr;
    }
    k->nnodes = n;
  }
  RegDfa*& d = k->nodes[t->retry];
  if (d != nullptr && d->cnfa != &t->cnfa) return nullptr; // another node of that number
  if (d == nullptr) {
    d = newdfa(v, c, &v->g->cmap, nullptr);
    if (d == nullptr) {
      *failed = true;
      return nullptr;
    }
  }
  return d;
}

const uint8_t* keptcolors(RegKeptDfas* k, const RegProgram* g) {
  if (k->colors != nullptr || k->nocolors) return k->colors;
  const RegColorMap* cm = &g->cmap;
  k->nocolors = true; // until the table is complete
  if (cm->max > 255) return nullptr;
  uint8_t* colors = static_cast<uint8_t*>(std::malloc(size_t{1} << 16));
  if (colors == nullptr) return nullptr; // only slower
  for (unsigned hi = 0; hi < 256; hi++) {
    const RegColor* block = cm->tree[hi];
    for (unsigned lo = 0; lo < 256; lo++) {
      const RegColor c = block[lo];
      if (c < 0 || static_cast<size_t>(c) > cm->max) { // not a map the compiler made
        std::free(colors);
        return nullptr;
      }
      colors[hi << 8 | lo] = static_cast<uint8_t>(c);
    }
  }
  k->colors = colors;
  k->nocolors = false;
  return colors;
}

void givekept(const RegProgram* g, RegKeptDfas* k) {
  RegExecCache* old = __atomic_exchange_n(&g->exec_cache, k, __ATOMIC_ACQ_REL);
  if (old != nullptr) old->release(old);
}

void dropkept(RegKeptDfas* k) {
  if (k != nullptr) release(k);
}

} // namespace qd::kyt::internal
