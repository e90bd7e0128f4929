// Equivalent segments of the main automaton.
//
// Every tree node is matched by an automaton built from its segment, the
// part of the main automaton between its begin and end states. Nested
// groups and concatenations make many nodes whose segments are the same
// graph wrapped in a few more empty arcs: in "((((a))))" every group's
// segment is the innermost 'a' behind chains of empty arcs. Building each
// one from its segment costs time proportional to the nesting depth per
// node, so nodes with equivalent segments share one build instead.
//
// A forward step leaves a state s through its only live out-arc when that
// arc is empty and is the only arc entering its target (arcs to dead ends,
// states with no out-arc, lead nowhere and do not count). A backward step
// leaves s through its only in-arc when that arc is empty and is the only
// arc leaving its source. Such steps follow chains, and a segment's key is
// where its begin gets by forward steps (stopping at its end) and where its
// end then gets by backward steps (stopping there). Nothing else in the
// graph can enter a chain state but its predecessor, nor leave it but to
// its successor (or a dead end), so a segment accepts exactly what the
// segment between its key's states accepts: the chains only add empty
// moves. Chains are indexed as keys ask for them, each state once, so the
// keys of a whole tree cost time proportional to the automaton at most.
#include "regex/segment_keys.h"

#include <algorithm>

namespace qd::vxpcore::internal {

namespace {

bool dead_end(const RegState* s) { return s->nouts == 0 && s->flag == 0; }

// The forward step from s, or null.
const RegState* step_ahead(const RegState* s) {
  const RegArc* live = nullptr;
  for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
    if (a->to != s && dead_end(a->to)) continue;
    if (live != nullptr) return nullptr;
    live = a;
  }
  if (live == nullptr || live->type != ARC_EMPTY || live->to == s || live->to->nins != 1) {
    return nullptr;
  }
  return live->to;
}

// The backward step from s, or null.
const RegState* step_behind(const RegState* s) {
  const RegArc* a = s->ins;
  if (s->nins != 1 || a->type != ARC_EMPTY || a->from == s || a->from->nouts != 1) return nullptr;
  return a->from;
}

} // namespace

SegmentKeys::SegmentKeys(const RegNfa* nfa) : nfa_(nfa) {
  size_t n = size_t(nfa->nstates); // above every live state's number
  nplaces_ = n;
  // Left uninitialised: entry() zeroes the table a page at a time, when a
  // walk first reaches the page. Keys usually touch a few states, where
  // zeroing an entry per state of a long pattern cost more than the keys.
  places_.reset(new Place[2 * n]);
  ready_.assign((2 * n + kPage - 1) / kPage / 64 + 1, 0);
}

SegmentKeys::Place& SegmentKeys::entry(size_t i) {
  const size_t page = i / kPage;
  uint64_t& word = ready_[page / 64];
  const uint64_t bit = uint64_t(1) << (page % 64);
  if (!(word & bit)) {
    word |= bit;
    const size_t first = page * kPage;
    const size_t last = std::min(first + kPage, 2 * nplaces_);
    for (size_t k = first; k < last; k++) places_[k] = Place{0, 0, nullptr}; // unknown
  }
  return places_[i];
}

const SegmentKeys::Place& SegmentKeys::place(const RegState* s, bool ahead) {
  // The walk reads every entry it touches below first here, which zeroes
  // its page when needed.
  const size_t base = ahead ? 0 : nplaces_;
  Place* places = places_.get() + base;
  constexpr int kUnknown = 0;
  constexpr int kWalking = -1;
  // Walk to the end of the chain or to a state already placed.
  walk_.clear();
  const RegState* t = s;
  while (t != nullptr && entry(base + size_t(t->no)).chain == kUnknown) {
    places[size_t(t->no)].chain = kWalking;
    walk_.push_back(t);
    t = ahead ? step_ahead(t) : step_behind(t);
  }
  if (t != nullptr && places[size_t(t->no)].chain == kWalking) {
    // Round a closed loop of steps, which no other state can enter: each
    // of its states stands alone.
    for (const RegState* w : walk_) places[size_t(w->no)] = Place{chains_++, 0, w};
  } else if (t != nullptr) {
    // Onto a known chain: the walk lies just before t on it.
    const Place known = places[size_t(t->no)];
    int index = known.index - int(walk_.size());
    for (const RegState* w : walk_) places[size_t(w->no)] = Place{known.chain, index++, known.last};
  } else if (!walk_.empty()) {
    int chain = chains_++;
    int index = 0;
    for (const RegState* w : walk_) places[size_t(w->no)] = Place{chain, index++, walk_.back()};
  }
  return places[size_t(s->no)];
}

SegmentKey SegmentKeys::key(const RegState* begin, const RegState* end) {
  auto known = [&](const RegState* s) { return s->no >= 0 && size_t(s->no) < nplaces_; };
  // An end without out-arcs would count as a dead end in the steps.
  if (!known(begin) || !known(end) || end->nouts == 0) return {nullptr, nullptr};
  const Place b = place(begin, true);
  const Place e = place(end, true);
  const RegState* first = (e.chain == b.chain && e.index >= b.index) ? end : b.last;
  const Place f = place(first, false);
  const Place l = place(end, false);
  const RegState* second = (f.chain == l.chain && f.index >= l.index) ? first : l.last;
  // Segments that come down to one state all accept just the empty string:
  // they share one key.
  if (first == second) return {nfa_->post, nfa_->post};
  return {first, second};
}

SegmentKey SegmentKeys::main_key() {
  // The main automaton is the segment init..final when pre and post touch
  // nothing else and nothing else touches init and final from outside.
  auto only = [](const RegState* from, const RegState* to, bool outs) {
    for (const RegArc* a = outs ? from->outs : from->ins; a != nullptr;
         a = outs ? a->outchain : a->inchain) {
      if ((outs ? a->to : a->from) != to) return false;
    }
    return true;
  };
  const RegNfa* nfa = nfa_;
  if (!only(nfa->pre, nfa->init, true) || !only(nfa->post, nfa->final, false) ||
      !only(nfa->init, nfa->pre, false) || !only(nfa->final, nfa->post, true)) {
    return {nullptr, nullptr};
  }
  return key(nfa->init, nfa->final);
}

} // namespace qd::vxpcore::internal
