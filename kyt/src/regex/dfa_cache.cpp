// The lazy DFA's cache of state sets.
//
// A DFA state is a set of NFA states, kept as a bit vector with its hash
// (hashstates); a DFA of separate storage also indexes its entries by hash.
// The cache holds at most twice as many sets as the NFA has states (7 with
// REG_SMALL). Every cached transition (source set, colour) -> target is also
// threaded into a chain hanging from its target, so that a set can be
// replaced without leaving dangling transitions: the transitions into it are
// cleared through its chain, and it is unlinked from the chains of the sets
// it leads to.
//
// When the cache is full, the victim is the first set, searching round-robin
// from after the previous victim, that is not pinned (the start set) and was
// not entered within the last two thirds of the capacity in characters. Since
// a scan enters one set per character, recent sets never fill the cache. The
// positions of replaced success and no-progress sets are remembered, so that
// the scans still know where the last match ended and where no match can
// have begun.
#include <cstdlib>
#include <cstring>
#include <new>

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

// Upper bound on the heap that one DFA's cache may take; a larger automaton
// gets a smaller cache (never below 7 sets), which stays correct and only
// costs more replacements.
constexpr size_t DFA_BYTES_LIMIT = size_t{32} << 20;
constexpr int MIN_CACHE = 7;

bool later(const chr* a, const chr* b) { return a != nullptr && (b == nullptr || a > b); }

// Gives entry i of the cache its storage and empties it.
RegStateSet* takefresh(RegDfa* d, int i) {
  RegStateSet* ss = new (setat(d, i)) RegStateSet;
  ss->states = &d->statesarea[static_cast<size_t>(i) * d->wordsper];
  ss->hash = 0;
  ss->flags = 0;
  ss->ins = RegDfaArc{nullptr, 0};
  ss->lastseen = nullptr;
  ss->outs = outsof(ss);
  ss->inchain = &d->incarea[static_cast<size_t>(i) * d->ncolors];
  ss->gen = 0;
  ss->index = i;
  for (int c = 0; c < d->ncolors; c++) {
    ss->outs[c] = nullptr;
    ss->inchain[c] = RegDfaArc{nullptr, 0};
  }
  return ss;
}

// Chooses the entry to fill: an unused one, else the victim.
RegStateSet* pickss(RegExecutor* v, RegDfa* d, const chr* cp, const chr* start) {
  if (d->nssused < d->nssets) return takefresh(d, d->nssused++);

  const ptrdiff_t recent = d->nssets * 2 / 3;
  const chr* ancient = (cp - start > recent) ? cp - recent : start;
  auto replaceable = [&](const RegStateSet& ss) {
    return !(ss.flags & SS_LOCKED) && (ss.lastseen == nullptr || ss.lastseen < ancient);
  };
  for (int pass = 0; pass < 2; pass++) {
    const int from = pass == 0 ? d->search : 0;
    const int to = pass == 0 ? d->nssused : d->search;
    for (int i = from; i < to; i++) {
      if (replaceable(*setat(d, i))) {
        d->search = i + 1;
        return setat(d, i);
      }
    }
  }
  seterr(v, REG_ASSERT); // every set is recent: the cache is too small
  return setat(d, 0);
}

} // namespace

RegStateSet deadset{nullptr, 0, SS_DEAD, RegDfaArc{nullptr, 0}, nullptr, nullptr, nullptr, 0, -1};

RegDfa* newdfa(RegExecutor* v, const RegCompactNfa* cnfa, const RegColorMap* cm,
               RegSmallDfa* small) {
  // The automaton must exist and cover every colour the map can yield.
  if (cnfa == nullptr || cnfa->nstates <= 0 || cnfa->ncolors <= 0 || cnfa->states == nullptr ||
      cnfa->pre < 0 || cnfa->pre >= cnfa->nstates || cnfa->post < 0 ||
      cnfa->post >= cnfa->nstates || cm->max >= static_cast<size_t>(cnfa->ncolors)) {
    seterr(v, REG_ASSERT);
    return nullptr;
  }
  const int nstates = cnfa->nstates;
  const int ncolors = cnfa->ncolors;
  const int wordsper = (nstates + 31) / 32;
  const bool fits = nstates <= FEWSTATES / 2 && ncolors <= FEWCOLORS;
  int nss = (v->eflags & REG_SMALL) ? MIN_CACHE : (nstates <= 1 << 29 ? 2 * nstates : 1 << 30);
  const size_t stride = sizeof(RegStateSet) + sizeof(RegStateSet*) * ncolors;

  RegDfa* d = nullptr;
  if (fits) {
    RegDfaStorage storage = RegDfaStorage::CallerArea;
    if (small == nullptr) {
      small = static_cast<RegSmallDfa*>(std::malloc(sizeof(RegSmallDfa)));
      if (small == nullptr) {
        seterr(v, REG_ESPACE);
        return nullptr;
      }
      storage = RegDfaStorage::OwnArea;
    }
    d = &small->dfa;
    d->ssets = reinterpret_cast<RegStateSet*>(small->entries);
    d->statesarea = small->statesarea;
    d->incarea = small->incarea;
    d->storage = storage;
    d->index = nullptr;
    d->indexmask = 0;
  } else {
    const size_t perset = sizeof(RegStateSet) + sizeof(uint32_t) * wordsper +
                          (sizeof(RegStateSet*) + sizeof(RegDfaArc)) * ncolors;
    if (static_cast<size_t>(nss) * perset > DFA_BYTES_LIMIT) {
      nss = static_cast<int>(DFA_BYTES_LIMIT / perset);
      if (nss < MIN_CACHE) nss = MIN_CACHE;
    }
    d = static_cast<RegDfa*>(std::malloc(sizeof(RegDfa)));
    if (d == nullptr) {
      seterr(v, REG_ESPACE);
      return nullptr;
    }
    d->memos = nullptr; // freedfa below releases them
    const size_t n = static_cast<size_t>(nss);
    size_t slots = 2;
    while (slots < 2 * n) slots *= 2;
    d->index = static_cast<int*>(std::calloc(slots, sizeof(int)));
    d->indexmask = static_cast<uint32_t>(slots - 1);
    d->ssets = static_cast<RegStateSet*>(std::malloc(n * stride));
    d->statesarea = static_cast<uint32_t*>(std::malloc((n + 1) * wordsper * sizeof(uint32_t)));
    d->incarea = static_cast<RegDfaArc*>(std::malloc(n * ncolors * sizeof(RegDfaArc)));
    d->storage = RegDfaStorage::Separate;
    if (d->ssets == nullptr || d->statesarea == nullptr || d->incarea == nullptr ||
        d->index == nullptr) {
      freedfa(d);
      seterr(v, REG_ESPACE);
      return nullptr;
    }
  }
  d->stride = stride;
  d->nssets = nss;
  d->nssused = 0;
  d->nstates = nstates;
  d->ncolors = ncolors;
  d->wordsper = wordsper;
  d->work = &d->statesarea[static_cast<size_t>(nss) * wordsper];
  d->cnfa = cnfa;
  d->cm = cm;
  d->flat = nullptr;
  d->lastpost = nullptr;
  d->lastnopr = nullptr;
  d->search = 0;
  d->calls = 0;
  d->skip = -1; // only the search DFA a program keeps may skip
  d->idle = nullptr;
  d->nexits = 0;
  d->stepcost = stepcostof(nstates);
  d->memos = nullptr;
  d->indexstale = false;
  return d;
}

void freedfa(RegDfa* d) {
  if (d == nullptr) return;
  std::free(d->memos);
  switch (d->storage) {
  case RegDfaStorage::CallerArea: break;
  case RegDfaStorage::OwnArea:
    // The DFA is the first member of its area.
    std::free(reinterpret_cast<RegSmallDfa*>(d));
    break;
  case RegDfaStorage::Separate:
    std::free(d->index);
    std::free(d->ssets);
    std::free(d->statesarea);
    std::free(d->incarea);
    std::free(d);
    break;
  }
}

RegStateSet* initialize(RegExecutor* v, RegDfa* d, const chr* start) {
  RegStateSet* ss;
  if (d->nssused > 0 && (setat(d, 0)->flags & SS_STARTER)) {
    ss = setat(d, 0);
  } else {
    ss = getvacant(v, d, start, start);
    std::memset(ss->states, 0, sizeof(uint32_t) * d->wordsper);
    const int pre = d->cnfa->pre;
    ss->states[pre / 32] |= uint32_t{1} << (pre % 32);
    ss->hash = hashstates(ss->states, d->wordsper);
    ss->flags = SS_STARTER | SS_LOCKED | SS_NOPROGRESS;
    indexset(d, ss);
  }
  for (int i = 0; i < d->nssused; i++) setat(d, i)->lastseen = nullptr;
  ss->lastseen = start;
  d->lastpost = nullptr;
  d->lastnopr = nullptr;
  return ss;
}

RegStateSet* findset(RegDfa* d, const uint32_t* states, uint32_t h) {
  const size_t bytes = sizeof(uint32_t) * static_cast<size_t>(d->wordsper);
  auto same = [&](const RegStateSet* ss) {
    return ss->hash == h && (d->wordsper == 1 || std::memcmp(ss->states, states, bytes) == 0);
  };
  if (d->index == nullptr) {
    for (int i = 0; i < d->nssused; i++)
      if (same(setat(d, i))) return setat(d, i);
    return nullptr;
  }
  if (d->indexstale) {
    std::memset(d->index, 0, sizeof(int) * (static_cast<size_t>(d->indexmask) + 1));
    d->indexstale = false;
    for (int i = 0; i < d->nssused; i++) indexset(d, setat(d, i));
  }
  for (uint32_t slot = h & d->indexmask;; slot = (slot + 1) & d->indexmask) {
    const int at = d->index[slot];
    if (at == 0) return nullptr;
    if (same(setat(d, at - 1))) return setat(d, at - 1);
  }
}

void indexset(RegDfa* d, const RegStateSet* ss) {
  if (d->index == nullptr || d->indexstale) return; // rebuilt before the next search
  uint32_t slot = ss->hash & d->indexmask;
  while (d->index[slot] != 0) slot = (slot + 1) & d->indexmask;
  d->index[slot] = ss->index + 1;
}

RegStateSet* getvacant(RegExecutor* v, RegDfa* d, const chr* cp, const chr* start) {
  const bool replacing = d->nssused == d->nssets;
  RegStateSet* ss = pickss(v, d, cp, start);
  if (replacing) d->indexstale = true; // its old contents are still indexed
  if (ss == d->idle) {
    // An idle set that was not pinned: its skip ends with it.
    d->idle = nullptr;
    d->skip = -1;
  }

  // Clear the transitions into it.
  RegDfaArc in = ss->ins;
  while (in.ss != nullptr) {
    RegStateSet* from = in.ss;
    const RegColor co = in.co;
    from->outs[co] = nullptr;
    in = from->inchain[co];
    from->inchain[co] = RegDfaArc{nullptr, 0};
  }
  ss->ins = RegDfaArc{nullptr, 0};

  // Unlink its own transitions from their targets' chains.
  for (int c = 0; c < d->ncolors; c++) {
    RegStateSet* to = ss->outs[c];
    if (to == nullptr) continue;
    if (to == &deadset) {
      ss->outs[c] = nullptr;
      continue;
    }
    for (RegDfaArc* link = &to->ins; link->ss != nullptr; link = &link->ss->inchain[link->co]) {
      if (link->ss == ss && link->co == c) {
        *link = ss->inchain[c];
        break;
      }
    }
    ss->outs[c] = nullptr;
    ss->inchain[c] = RegDfaArc{nullptr, 0};
  }

  // Keep the positions it stood for.
  if ((ss->flags & SS_POSTSTATE) && later(ss->lastseen, d->lastpost)) d->lastpost = ss->lastseen;
  if ((ss->flags & SS_NOPROGRESS) && later(ss->lastseen, d->lastnopr)) d->lastnopr = ss->lastseen;
  ss->lastseen = nullptr;
  ss->flags = 0;
  // What was remembered of lookahead transitions from it no longer holds,
  // and those into it are recognised as stale by the new gen.
  ss->gen++;
  if (d->memos != nullptr) {
    RegLaconMemo* m = &d->memos[static_cast<size_t>(ss->index) * d->ncolors];
    for (int c = 0; c < d->ncolors; c++) m[c].lacon = 0;
  }
  return ss;
}

} // namespace qd::kyt::internal
