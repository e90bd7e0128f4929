// The lazy DFA's transition function and lookahead constraints.
//
// `miss` computes the transition that the cache lacks: the set of NFA states
// reached from the current set on one colour, closed over the lookahead arcs
// whose constraints hold at the position, looked up among the cached sets or
// entered as a new one. A transition is cached on its source set unless a
// lookahead arc took part in computing it: such a transition depends on the
// text that follows, not on the colour alone.
//
// A lookahead constraint holds at a position when the constraint's own
// automaton matches some text starting there (a positive constraint) or none
// (a negative one); it is checked with a DFA of its own, in a small area on
// the stack while the nesting is shallow.
#include <cstdlib>
#include <cstring>

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

inline bool isset(const uint32_t* v, int i) { return (v[i / 32] >> (i % 32)) & 1u; }
inline void setbit(uint32_t* v, int i) { v[i / 32] |= uint32_t{1} << (i % 32); }

// What adding NFA states to the work vector learnt.
struct Notes {
  bool gotstate = false;
  bool ispost = false;
  bool progress = false;
};

// Adds state `to` to the work vector; false for a target outside the NFA.
bool addstate(RegDfa* d, int to, Notes& notes) {
  if (to < 0 || to >= d->nstates) return false;
  setbit(d->work, to);
  notes.gotstate = true;
  if (to == d->cnfa->post) notes.ispost = true;
  if (d->cnfa->states[to][0].co == 0) notes.progress = true;
  return true;
}

bool runlacon(RegExecutor* v, const subre* sub, const chr* cp, RegSmallDfa* area) {
  RegDfa* d = newdfa(v, &sub->cnfa, &v->g->cmap, area);
  if (d == nullptr) return false;
  v->lacondepth++;
  const chr* end = longest(v, d, cp, v->stop, nullptr);
  v->lacondepth--;
  freedfa(d);
  return sub->subno != 0 ? end != nullptr : end == nullptr;
}

// With the DFA the program keeps for this constraint (built on first use).
// A constraint never holds itself, however deep the nesting, so its DFA is
// never in use twice at once.
bool runkeptlacon(RegExecutor* v, const subre* sub, RegDfa** kept, const chr* cp) {
  if (*kept == nullptr) *kept = newdfa(v, &sub->cnfa, &v->g->cmap, nullptr);
  if (*kept == nullptr) return false;
  v->lacondepth++;
  const chr* end = longest(v, *kept, cp, v->stop, nullptr);
  v->lacondepth--;
  return sub->subno != 0 ? end != nullptr : end == nullptr;
}

// Kept apart so that only shallow checks carry a small area in their frame.
bool runlacononstack(RegExecutor* v, const subre* sub, const chr* cp) {
  RegSmallDfa area;
  return runlacon(v, sub, cp, &area);
}

// Where the transition (css, co) of d is remembered by the answer of its
// one lookahead constraint, or null when d keeps no such memory: its area
// is made on first use, for a DFA of its own storage (kept, or built for
// one scan) whose automaton has lookahead arcs, in a search without a work
// budget (the memory saves checks that the budget would otherwise count).
RegLaconMemo* memoof(RegExecutor* v, RegDfa* d, RegStateSet* css, RegColor co) {
  if (!(d->cnfa->flags & 0x1) || d->storage == RegDfaStorage::CallerArea || v->budget != UINT64_MAX)
    return nullptr;
  if (d->memos == nullptr) {
    d->memos = static_cast<RegLaconMemo*>(
        std::calloc(static_cast<size_t>(d->nssets) * d->ncolors, sizeof(RegLaconMemo)));
    if (d->memos == nullptr) return nullptr; // only slower
  }
  return &d->memos[static_cast<size_t>(css->index) * d->ncolors + co];
}

} // namespace

bool lacon(RegExecutor* v, const RegCompactNfa* pcnfa, const chr* cp, RegColor co) {
  const int n = co - pcnfa->ncolors;
  if (v->g->lookaheads == nullptr || n <= 0 || n >= v->g->nlookaheads) {
    seterr(v, REG_ASSERT);
    return false;
  }
  const subre* sub = &v->g->lookaheads[n];
  if (v->kept != nullptr && n < v->kept->nlacons)
    return runkeptlacon(v, sub, &v->kept->lacons[n], cp);
  if (v->lacondepth < LACON_STACK_DEPTH) return runlacononstack(v, sub, cp);
  return runlacon(v, sub, cp, nullptr);
}

RegStateSet* miss(RegExecutor* v, RegDfa* d, RegStateSet* css, RegColor co, const chr* cp,
                  const chr* start) {
  if (co < 0 || co >= d->ncolors) {
    seterr(v, REG_ASSERT);
    return nullptr;
  }
  if (css->outs[co] != nullptr) return css->outs[co] != &deadset ? css->outs[co] : nullptr;
  RegLaconMemo* memo = memoof(v, d, css, co);
  if (memo != nullptr && memo->lacon != 0) {
    const int answer = lacon(v, d->cnfa, cp, memo->lacon) ? 1 : 0;
    if (memo->known[answer] == 2) return nullptr;
    RegStateSet* to = memo->to[answer];
    if (memo->known[answer] == 1 && to->gen == memo->gen[answer]) return to;
  }
  // What building the transition costs is counted in the scans' steps
  // (stepcostof), not here: how often a scan gets here depends on the cache.
  const RegCompactNfa* cnfa = d->cnfa;
  std::memset(d->work, 0, sizeof(uint32_t) * d->wordsper);
  Notes notes;
  for (int w = 0; w < d->wordsper; w++) {
    for (uint32_t bits = css->states[w]; bits != 0; bits &= bits - 1) {
      const int i = w * 32 + __builtin_ctz(bits);
      if (i >= d->nstates) break;
      for (const RegCompactArc* ca = cnfa->states[i] + 1; ca->co != -1; ca++) {
        if (ca->co == co && !addstate(d, ca->to, notes)) {
          seterr(v, REG_ASSERT);
          return nullptr;
        }
      }
    }
  }

  // Close over the lookahead arcs whose constraints hold here.
  bool sawlacons = false;
  RegColor asked = 0;     // the one constraint checked so far, 0 none
  bool askedmore = false; // another one was checked as well
  bool answer = false;
  if (notes.gotstate && (cnfa->flags & 0x1)) {
    for (bool added = true; added;) {
      added = false;
      for (int i = 0; i < d->nstates; i++) {
        if (!isset(d->work, i)) continue;
        for (const RegCompactArc* ca = cnfa->states[i] + 1; ca->co != -1; ca++) {
          if (ca->co <= d->ncolors) continue;
          sawlacons = true;
          if (ca->to < 0 || ca->to >= d->nstates) {
            seterr(v, REG_ASSERT);
            return nullptr;
          }
          if (isset(d->work, ca->to)) continue;
          const bool holds = lacon(v, cnfa, cp, ca->co);
          if (asked == 0) {
            asked = ca->co;
            answer = holds;
          } else if (ca->co != asked) {
            askedmore = true;
          }
          if (!holds) continue;
          addstate(d, ca->to, notes);
          added = true;
        }
      }
    }
  }
  // Transitions that depend on one constraint alone are remembered by its
  // answer (the same answer makes every step above the same).
  if (memo != nullptr && asked != 0 && !askedmore && v->err == 0) {
    if (memo->lacon != asked) *memo = RegLaconMemo{asked, {0, 0}, {0, 0}, {nullptr, nullptr}};
  } else {
    memo = nullptr;
  }
  if (!notes.gotstate) {
    if (memo != nullptr) memo->known[answer] = 2;
    if (!sawlacons) css->outs[co] = &deadset;
    return nullptr;
  }

  const uint32_t h = hashstates(d->work, d->wordsper);
  RegStateSet* p = findset(d, d->work, h);
  if (p == nullptr) {
    p = getvacant(v, d, cp, start);
    std::memcpy(p->states, d->work, sizeof(uint32_t) * d->wordsper);
    p->hash = h;
    p->flags = (notes.ispost ? SS_POSTSTATE : 0) | (notes.progress ? 0 : SS_NOPROGRESS);
    indexset(d, p);
  }

  if (memo != nullptr) {
    memo->known[answer] = 1;
    memo->gen[answer] = p->gen;
    memo->to[answer] = p;
  }
  if (!sawlacons) {
    css->outs[co] = p;
    css->inchain[co] = p->ins;
    p->ins = RegDfaArc{css, co};
  }
  return p;
}

} // namespace qd::kyt::internal
