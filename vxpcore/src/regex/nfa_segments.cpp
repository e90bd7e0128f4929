// Operations on whole segments of the working automaton: copying the arcs
// of one state onto another, duplicating the part of the graph between two
// states, and deleting it. (Moving them, moveins and moveouts, relinks arcs
// and lives with the arc primitives in nfa_graph.cpp.)
//
// The parser strings atoms between pairs of states and builds repetitions by
// copying segments, so these are its building blocks. A segment can be as
// long as the pattern, hence every traversal here keeps its own stack
// instead of recursing: deep patterns must not exhaust the call stack.
//
// Traversals mark states through their scratch pointer `tmp` and clear the
// marks again before returning.
#include <vector>

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

void cparc(RegNfa* nfa, const RegArc* a, RegState* from, RegState* to) {
  newarc(nfa, a->type, static_cast<RegColor>(a->co), from, to);
}

void copyins(RegNfa* nfa, RegState* old, RegState* to) {
  if (nfa->v->err) return;
  for (RegArc* a = old->ins; a != nullptr && !nfa->v->err; a = a->inchain) {
    cparc(nfa, a, a->from, to);
  }
}

void copyouts(RegNfa* nfa, RegState* old, RegState* to) {
  if (nfa->v->err) return;
  for (RegArc* a = old->outs; a != nullptr && !nfa->v->err; a = a->outchain) {
    cparc(nfa, a, to, a->to);
  }
}

namespace {

// Clears the marks of every state reachable from `s` that is marked.
void cleartraverse(RegState* s) {
  std::vector<RegState*> stack;
  if (s->tmp == nullptr) return;
  s->tmp = nullptr;
  stack.push_back(s);
  while (!stack.empty()) {
    RegState* t = stack.back();
    stack.pop_back();
    for (RegArc* a = t->outs; a != nullptr; a = a->outchain) {
      if (a->to->tmp != nullptr) {
        a->to->tmp = nullptr;
        stack.push_back(a->to);
      }
    }
  }
}

} // namespace

// Depth-first from start: each state's copy is recorded in its scratch
// pointer (the stop state already points at `to`), and every out-arc is
// re-created between the copies.
void dupnfa(RegNfa* nfa, RegState* start, RegState* stop, RegState* from, RegState* to) {
  if (nfa->v->err) return;
  if (start == stop) {
    newarc(nfa, ARC_EMPTY, 0, from, to);
    return;
  }
  stop->tmp = to;
  start->tmp = from;
  // Copies of distinct arcs are distinct unless both ends are the given
  // states `from` and `to`, which may have arcs already; only those need
  // the duplicate search.
  auto given = [&](const RegState* copy) { return from == to || copy == from || copy == to; };
  std::vector<RegState*> stack{start};
  while (!stack.empty() && !nfa->v->err) {
    RegState* s = stack.back();
    stack.pop_back();
    for (RegArc* a = s->outs; a != nullptr && !nfa->v->err; a = a->outchain) {
      RegState* t = a->to;
      if (t->tmp == nullptr) {
        t->tmp = newstate(nfa);
        if (t->tmp == nullptr) break;
        stack.push_back(t);
      }
      if (given(s->tmp) && given(t->tmp))
        cparc(nfa, a, s->tmp, t->tmp);
      else
        newarc_unique(nfa, a->type, static_cast<RegColor>(a->co), s->tmp, t->tmp);
    }
  }
  // The stop state may be unreachable from start; clear it separately.
  cleartraverse(start);
  stop->tmp = nullptr;
  start->tmp = nullptr;
}

// Deletes the segment hanging from lp, sparing rp: states are freed once
// no arc enters them any more; lp and rp themselves survive.
void delsub(RegNfa* nfa, RegState* lp, RegState* rp) {
  if (nfa->v->err) return;
  RegState* mark = rp; // any non-null pointer serves as a mark
  rp->tmp = mark;
  lp->tmp = mark;
  struct Frame {
    RegState* s;
  };
  std::vector<Frame> stack{{lp}};
  while (!stack.empty()) {
    RegState* s = stack.back().s;
    RegArc* a = s->outs;
    if (a == nullptr) {
      // Done with s: unmark it, free it unless it is an end or still
      // entered, and return to its parent.
      stack.pop_back();
      if (s != lp && s != rp) {
        s->tmp = nullptr;
        if (s->nins == 0) dropstate(nfa, s);
      }
      continue;
    }
    RegState* t = a->to;
    freearc(nfa, a);
    if (t->outs != nullptr && t->tmp == nullptr) {
      t->tmp = mark;
      stack.push_back({t});
    } else if (t != lp && t != rp && t->tmp == nullptr && t->nins == 0) {
      dropstate(nfa, t);
    }
  }
  lp->tmp = nullptr;
  rp->tmp = nullptr;
}

} // namespace qd::vxpcore::internal
