// Removing empty arcs by closure.
//
// The optimiser removes empty arcs one at a time, merging or twinning their
// ends; that keeps automata small, but on some nests of quantified empty
// groups the copies it makes re-form the empty arcs it removed and it goes
// round for ever. When that happens it stops after a step budget and hands
// the rest to this pass, which always ends: each state that leaves by empty
// arcs gets a copy of every other arc leaving the states those empty paths
// reach (an empty path into post instead brings the arcs entering the state
// to post), and then every empty arc goes. Copies are never empty, so one
// round suffices.
#include <vector>

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

namespace {

bool has_empty_out(const RegState* s) {
  for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
    if (a->type == ARC_EMPTY) return true;
  }
  return false;
}

// The states reached from `s` by one or more empty arcs, `s` excluded.
std::vector<RegState*> empty_reach(RegState* s) {
  std::vector<RegState*> reached;
  std::vector<RegState*> stack{s};
  s->tmp = s;
  while (!stack.empty()) {
    RegState* t = stack.back();
    stack.pop_back();
    for (RegArc* a = t->outs; a != nullptr; a = a->outchain) {
      if (a->type != ARC_EMPTY || a->to->tmp != nullptr) continue;
      a->to->tmp = a->to;
      reached.push_back(a->to);
      stack.push_back(a->to);
    }
  }
  s->tmp = nullptr;
  for (RegState* t : reached) t->tmp = nullptr;
  return reached;
}

} // namespace

void closeempties(RegNfa* nfa) {
  if (nfa->v->err != 0) return;
  std::vector<RegState*> sources;
  for (RegState* s = nfa->states; s != nullptr; s = s->next) {
    if (has_empty_out(s)) sources.push_back(s);
  }
  for (RegState* s : sources) {
    for (RegState* t : empty_reach(s)) {
      if (t->flag != 0) {
        for (RegArc* b = s->ins; b != nullptr && nfa->v->err == 0; b = b->inchain) {
          if (b->type != ARC_EMPTY) newarc(nfa, b->type, b->co, b->from, t);
        }
        continue;
      }
      for (RegArc* a = t->outs; a != nullptr && nfa->v->err == 0; a = a->outchain) {
        if (a->type != ARC_EMPTY) newarc(nfa, a->type, a->co, s, a->to);
      }
    }
    if (nfa->v->err != 0) return;
  }
  for (RegState* s : sources) {
    RegArc* next = nullptr;
    for (RegArc* a = s->outs; a != nullptr; a = next) {
      next = a->outchain;
      if (a->type == ARC_EMPTY) freearc(nfa, a);
    }
  }
}

} // namespace qd::vxpcore::internal
