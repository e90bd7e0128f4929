// Optimisation of an automaton before it is compacted.
//
// The parser leaves empty arcs everywhere and constraint arcs (anchors,
// look-ahead and look-behind colour tests) in the middle of the graph. The
// matcher knows neither, so:
//   1. cleanup drops what cannot lie on a path from pre to post;
//   2. fixempties removes every empty arc by merging or twinning its ends,
//      choosing the end whose arcs are fewer to copy;
//   3. pullback moves each '^' and look-behind arc backwards, across the
//      arcs entering its source, until it reaches pre (where it becomes a
//      plain arc of a beginning-of-string or -line pseudo-colour) or meets
//      an arc it contradicts (the path dies) or satisfies (it vanishes);
//      pushfwd does the same forwards for '$' and look-ahead arcs, which
//      end as end-of-string or -line colours into post;
//   4. cleanup again, and the result tells whether the pattern can match
//      the empty string or nothing at all.
// Each pass repeats until nothing changes. Passes walk the live chain; when
// a step frees the state the walk would visit next, the pass restarts.
//
// A constraint moves together with the arcs parallel to it (same kind and
// ends, other colours), and the states it passes through are shared by all
// arcs from one state, so that a chain of constraints does not multiply
// states per colour; states that a pass cut off are dropped before the next.
//
// Arcs that consume nothing can form cycles (a quantified group of anchors
// or look-arounds); nfa_constraint_loops.cpp unrolls them before each
// constraint pass, which could otherwise carry a constraint round for ever.
// A constraint self-loop is dropped on sight. Each constraint pass is still
// given a step budget, and reports REG_ESPACE when it overruns it.
#include <memory>
#include <vector>

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/nfa_cleanup.h"
#include "regex/nfa_constraint_passes.h"

namespace qd::vxpcore::internal {

namespace {

bool failed(const RegNfa* nfa) { return nfa->v->err != 0; }

// Marks with `mark` every state reachable from `start` (forwards) or that
// can reach it (backwards), among those whose mark is `okay`.
// `stack` has room for every live state: each is pushed once at most.
template <bool backwards>
void markreach(RegState* start, RegState* okay, RegState* mark, RegState** stack) {
  if (start->tmp != okay) return;
  start->tmp = mark;
  size_t top = 0;
  stack[top++] = start;
  while (top > 0) {
    RegState* s = stack[--top];
    if (backwards) {
      for (RegArc* a = s->ins; a != nullptr; a = a->inchain) {
        if (a->from->tmp == okay) {
          a->from->tmp = mark;
          stack[top++] = a->from;
        }
      }
    } else {
      for (RegArc* a = s->outs; a != nullptr; a = a->outchain) {
        if (a->to->tmp == okay) {
          a->to->tmp = mark;
          stack[top++] = a->to;
        }
      }
    }
  }
}

// A state on markuseful's path that the walk has left for a successor: its
// next out-arc to look at, what those looked at showed, and where in the
// stack of states without a frame its own ones begin.
struct UsefulFrame {
  RegState* s;
  RegArc* next;
  RegState** tails;
  bool reaches; // one of them leads to post
  bool doubt;   // one of them leads back into the path
};

// Marks, in one depth-first walk from pre, every state it reaches: post
// when the state can reach post, pre when it cannot. A state's mark is
// known when it is left: it reaches post when post or a state marked post
// is among its successors. Only a successor still on the path (a way round
// a cycle) leaves that open; false when a state left without a way to post
// had one, whose mark is then in doubt.
//
// A state left by its last out-arc with nothing found by the others (most
// states: they have one out-arc) gets no frame, only a place on the stack
// `tails`: its mark is that of the state it went on to, given to it when
// that one is left. `frames` and `tails` have room for every live state;
// every state's mark must be null before.
bool markuseful(RegNfa* nfa, UsefulFrame* frames, RegState** tails) {
  RegState* const pre = nfa->pre;
  RegState* const post = nfa->post;
  RegState walking_mark{};
  RegState* const walking = &walking_mark; // the mark of the states on the path
  bool known = true;
  UsefulFrame* top = frames; // above the last frame
  RegState** tail = tails;   // above the last state without a frame
  RegState** mine = tails;   // where those since the last frame begin
  // The state being looked at, kept out of the frames.
  RegState* s = pre;
  RegArc* a = pre->outs;
  bool reaches = pre == post;
  bool doubt = false;
  pre->tmp = walking;
  for (;;) {
    while (a != nullptr) {
      RegState* to = a->to;
      RegState* m = to->tmp;
      a = a->outchain;
      if (m == nullptr) {
        // a state not reached before: go there first
        if (a == nullptr && !reaches && !doubt) {
          *tail++ = s;
        } else {
          *top++ = UsefulFrame{s, a, mine, reaches, doubt};
          mine = tail;
        }
        s = to;
        a = to->outs;
        reaches = to == post;
        doubt = false;
        to->tmp = walking;
      } else if (m == post) {
        reaches = true;
      } else if (m == walking && to != s) {
        doubt = true;
      }
    }
    RegState* const mark = reaches ? post : pre;
    if (!reaches && doubt) known = false;
    s->tmp = mark;
    while (tail != mine) (*--tail)->tmp = mark;
    if (top == frames) return known;
    const UsefulFrame& f = *--top;
    s = f.s;
    a = f.next;
    mine = f.tails;
    reaches = reaches || f.reaches;
    doubt = f.doubt;
  }
}

enum Meeting { INCOMPATIBLE, SATISFIED, COMPATIBLE };

// What a constraint makes of an arc it is moved across.
Meeting combine(const RegArc* con, const RegArc* a) {
  auto same = [&] { return con->co == a->co ? SATISFIED : INCOMPATIBLE; };
  switch (con->type) {
  case ARC_BOL:
    if (a->type == ARC_BOL) return same();
    if (a->type == ARC_EOL || a->type == ARC_AHEAD || a->type == ARC_LACON) return COMPATIBLE;
    return INCOMPATIBLE;
  case ARC_EOL:
    if (a->type == ARC_EOL) return same();
    if (a->type == ARC_BOL || a->type == ARC_BEHIND || a->type == ARC_LACON) return COMPATIBLE;
    return INCOMPATIBLE;
  case ARC_AHEAD:
    if (a->type == ARC_AHEAD || a->type == ARC_PLAIN) return same();
    if (a->type == ARC_BOL || a->type == ARC_BEHIND || a->type == ARC_LACON) return COMPATIBLE;
    return INCOMPATIBLE;
  case ARC_BEHIND:
    if (a->type == ARC_BEHIND || a->type == ARC_PLAIN) return same();
    if (a->type == ARC_EOL || a->type == ARC_AHEAD || a->type == ARC_LACON) return COMPATIBLE;
    return INCOMPATIBLE;
  default: return INCOMPATIBLE;
  }
}

// The arcs parallel to `con` (same kind, same ends; their colours differ).
// They move as one: a path may take any of them, so moving them together
// gives the union of moving each, without a copy of the states per colour.
void bundle_of(RegArc* con, std::vector<RegArc*>& bundle) {
  bundle.clear();
  for (RegArc* a = con->from->outs; a != nullptr; a = a->outchain) {
    if (a->type == con->type && a->to == con->to) bundle.push_back(a);
  }
}

// What a bundle makes of an arc: satisfied when one of its constraints is;
// otherwise the verdict, which depends on the kinds alone, is shared.
Meeting combine(const std::vector<RegArc*>& bundle, const RegArc* a) {
  Meeting verdict = INCOMPATIBLE;
  for (const RegArc* con : bundle) {
    const Meeting m = combine(con, a);
    if (m == SATISFIED) return SATISFIED;
    if (m == COMPATIBLE) verdict = COMPATIBLE;
  }
  return verdict;
}

// Moves `bundle` onto the new ends `from` -> `to` (`from` or `to` is new),
// freeing the old arcs; `bundle` then holds the new ones.
void rehome(RegNfa* nfa, std::vector<RegArc*>& bundle, RegState* from, RegState* to) {
  for (RegArc* con : bundle) {
    cparc(nfa, con, from, to);
    freearc(nfa, con);
  }
  bundle.clear();
  for (RegArc* a = from->outs; a != nullptr; a = a->outchain) {
    if (a->to == to) bundle.push_back(a);
  }
}

// Scratch space of the constraint moves, kept from step to step so that a
// move allocates nothing in the common case.
struct MoveScratch {
  std::vector<RegArc*> bundle;
  std::vector<std::pair<RegState*, RegState*>> between;
};

// The state through which a bundle moved across arcs from (or into) `end`
// passes: one per such state, so that parallel arcs do not multiply states.
// `fresh` tells whether it was just made.
RegState* intermediate(RegNfa* nfa, std::vector<std::pair<RegState*, RegState*>>& between,
                       RegState* end, bool* fresh) {
  *fresh = false;
  for (const auto& [e, s] : between) {
    if (e == end) return s;
  }
  RegState* s = newstate(nfa);
  if (s == nullptr) return nullptr;
  between.emplace_back(end, s);
  *fresh = true;
  return s;
}

// Moves a back-constraint, with the arcs parallel to it, one step towards
// pre; false when it is already at an end.
bool pull(RegNfa* nfa, RegArc* con, MoveScratch& w) {
  RegState* from = con->from;
  RegState* to = con->to;
  if (from == to) {
    freearc(nfa, con);
    return true;
  }
  if (from->flag != 0) return false;
  std::vector<RegArc*>& bundle = w.bundle;
  bundle_of(con, bundle);
  if (from->nins == 0) {
    for (RegArc* a : bundle) freearc(nfa, a);
    return true;
  }
  // Split off a copy of `from` that has the bundle as its only out-arcs.
  if (from->nouts > static_cast<int>(bundle.size())) {
    RegState* s = newstate(nfa);
    if (s == nullptr) return false;
    copyins(nfa, from, s);
    rehome(nfa, bundle, s, to);
    if (failed(nfa)) return false;
    from = s;
  }
  std::vector<std::pair<RegState*, RegState*>>& between = w.between;
  between.clear();
  RegArc* next = nullptr;
  for (RegArc* a = from->ins; a != nullptr && !failed(nfa); a = next) {
    next = a->inchain;
    if (a->from == to && constraint_kind(a->type)) {
      // to -a-> from -con-> to only goes round without consuming anything
      freearc(nfa, a);
      continue;
    }
    switch (combine(bundle, a)) {
    case INCOMPATIBLE: freearc(nfa, a); break;
    case SATISFIED: break;
    case COMPATIBLE: {
      // a->from -bundle-> s -a-> to
      bool fresh = false;
      RegState* s = intermediate(nfa, between, a->from, &fresh);
      if (s == nullptr) return false;
      cparc(nfa, a, s, to);
      if (fresh) {
        for (const RegArc* c : bundle) cparc(nfa, c, a->from, s);
      }
      freearc(nfa, a);
      break;
    }
    }
  }
  moveins(nfa, from, to);
  dropstate(nfa, from); // frees the bundle too
  return true;
}

// The mirror image of pull: a forward constraint one step towards post.
bool push(RegNfa* nfa, RegArc* con, MoveScratch& w) {
  RegState* from = con->from;
  RegState* to = con->to;
  if (from == to) {
    freearc(nfa, con);
    return true;
  }
  if (to->flag != 0) return false;
  std::vector<RegArc*>& bundle = w.bundle;
  bundle_of(con, bundle);
  if (to->nouts == 0) {
    for (RegArc* a : bundle) freearc(nfa, a);
    return true;
  }
  if (to->nins > static_cast<int>(bundle.size())) {
    RegState* s = newstate(nfa);
    if (s == nullptr) return false;
    copyouts(nfa, to, s);
    rehome(nfa, bundle, from, s);
    if (failed(nfa)) return false;
    to = s;
  }
  std::vector<std::pair<RegState*, RegState*>>& between = w.between;
  between.clear();
  RegArc* next = nullptr;
  for (RegArc* a = to->outs; a != nullptr && !failed(nfa); a = next) {
    next = a->outchain;
    if (a->to == from && constraint_kind(a->type)) {
      // from -con-> to -a-> from only goes round without consuming anything
      freearc(nfa, a);
      continue;
    }
    switch (combine(bundle, a)) {
    case INCOMPATIBLE: freearc(nfa, a); break;
    case SATISFIED: break;
    case COMPATIBLE: {
      // from -a-> s -bundle-> a->to
      bool fresh = false;
      RegState* s = intermediate(nfa, between, a->to, &fresh);
      if (s == nullptr) return false;
      cparc(nfa, a, from, s);
      if (fresh) {
        for (const RegArc* c : bundle) cparc(nfa, c, s, a->to);
      }
      freearc(nfa, a);
      break;
    }
    }
  }
  moveouts(nfa, to, from);
  dropstate(nfa, to);
  return true;
}

// States plus arcs: the measure of the step budgets.
long automaton_size(const RegNfa* nfa) { return nfa->nlive + arcs_in(nfa); }

// Drops the constraint self-loops of `s`: going round one never helps a
// path. True when there were any.
bool dropselfloops(RegNfa* nfa, RegState* s) {
  bool dropped = false;
  RegArc* next = nullptr;
  for (RegArc* a = s->outs; a != nullptr; a = next) {
    next = a->outchain;
    if (constraint_kind(a->type) && a->to == s) {
      freearc(nfa, a);
      dropped = true;
    }
  }
  return dropped;
}

bool has_constraint_out(const RegState* s) {
  for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
    if (constraint_kind(a->type)) return true;
  }
  return false;
}

// Whether a constraint pass over the kinds k1 and k2 has nothing left to
// do: no constraint self-loop to drop, and every arc of those kinds already
// at the end it moves to (leaving pre or post when pulled back, entering
// them when pushed forwards), where a step leaves it alone. Returns the
// number of such arcs, or -1 when there is work left.
long constraints_stuck(const RegNfa* nfa, int k1, int k2, bool backwards) {
  if (nfa->constraint_selfloops != 0) return -1;
  const int all = arcs_of(nfa, k1) + arcs_of(nfa, k2);
  const int at_ends =
      backwards ? nfa->pre->nouts + nfa->post->nouts : nfa->pre->nins + nfa->post->nins;
  if (all > at_ends) return -1; // some must lie elsewhere
  int left = all;
  for (const RegState* end : {nfa->pre, nfa->post}) {
    for (const RegArc* a = backwards ? end->outs : end->ins; a != nullptr && left > 0;
         a = backwards ? a->outchain : a->inchain) {
      if (a->type == k1 || a->type == k2) left--;
    }
  }
  return left == 0 ? all : -1;
}

// Applies `step` to every out-arc that `wanted` selects, pass after pass,
// until a pass changes nothing: the general empty-arc pass. A pass walks
// the states live at its start; steps free states (skipped once freed:
// their number is -1) and make new ones (left to the next pass).
//
// `idle` tells from counts that no step would change anything, returning
// the number of wanted arcs left (-1 when there is work). Then the rest of
// the pass and the pass that would only confirm it are not made.
template <typename Wanted, typename Idle, typename Step>
void settle(RegNfa* nfa, Wanted wanted, Idle idle, Step step) {
  auto done = [&] { return idle(nfa) >= 0; };
  if (done()) return;
  std::vector<RegState*> pass;
  bool progress;
  do {
    progress = false;
    pass.clear();
    pass.reserve(size_t(nfa->nlive));
    for (RegState* s = nfa->states; s != nullptr; s = s->next) pass.push_back(s);
    for (RegState* s : pass) {
      if (failed(nfa)) break;
      bool changed = false;
      RegArc* nexta = nullptr;
      for (RegArc* a = s->outs; a != nullptr && !failed(nfa) && s->no >= 0; a = nexta) {
        nexta = a->outchain;
        if (!wanted(a)) continue;
        if (!step(nfa, a)) continue;
        changed = true;
        if (s->no < 0) break; // s itself went away (it had no other arc)
      }
      if (changed) {
        progress = true;
        // The states left in the pass would find nothing either.
        if (done()) break;
      }
    }
    if (progress && !failed(nfa) && done()) break;
  } while (progress && !failed(nfa));
}

// settle for the constraint passes: only states with constraint out-arcs
// are visited, a step may leave self-loops (dropped at once), constraints
// carried round a cycle spend a budget (REG_ESPACE when it is spent), a pass
// that made many states is followed by a cleanup, and the chain of states
// is walked instead of listed first (below); `frees_target` tells whether a
// step may free the state its arc leads to.
template <typename Wanted, typename Idle, typename Step>
void settle_constraints(RegNfa* nfa, Wanted wanted, Idle idle, Step step, bool frees_target) {
  long budget = 1000 + 100 * automaton_size(nfa);
  // Skipped passes would still spend a step of the budget on each wanted
  // arc, so they are skipped only while the budget covers both (twice the
  // arcs); with less they are made, and run out of budget where they did.
  auto done = [&] {
    const long left = idle(nfa);
    return left >= 0 && budget >= 2 * left;
  };
  if (done()) return;
  std::vector<RegState*> pass;
  bool progress;
  bool grew = false; // the last pass made many states
  do {
    progress = false;
    // States the last pass cut off from pre or post would only multiply.
    if (grew) cleanup(nfa);
    const int live = nfa->nlive;
    const int numbered = nfa->nstates;
    // One state of the pass: 0 to go on, 1 to end the pass, 2 to stop
    // (out of budget). While `walking` (see below), a step that may free a
    // state ahead of `s` first lists the rest of the pass in `pass`.
    bool walking = false;
    auto visit = [&](RegState* s) -> int {
      if (failed(nfa)) return 1;
      if (nfa->nlive > 2 * live + 100) {
        progress = true; // grown a lot: clean up before going on
        return 1;
      }
      // The constraint passes select constraint arcs only: a state without
      // any has neither self-loops to drop nor arcs to step.
      if (!has_constraint_out(s)) return 0;
      const int at = s->no;
      bool changed = dropselfloops(nfa, s);
      RegArc* nexta = nullptr;
      for (RegArc* a = s->outs; a != nullptr && !failed(nfa) && s->no >= 0; a = nexta) {
        nexta = a->outchain;
        if (!wanted(a)) continue;
        if (--budget < 0) {
          seterr(nfa->v, REG_ESPACE); // constraints carried round a cycle
          return 2;
        }
        if (walking && frees_target && a->to->no > at && a->to->no < numbered) {
          pass.clear();
          for (RegState* t = s->next; t != nullptr && t->no < numbered; t = t->next)
            pass.push_back(t);
          walking = false;
        }
        if (!step(nfa, a)) continue;
        changed = true;
        if (s->no < 0) break; // s itself went away (it had no other arc)
        // A constraint step may have freed the arcs parallel to `a` as well,
        // and may have left a self-loop, which would be moved again and again.
        dropselfloops(nfa, s);
        nexta = s->outs;
      }
      if (changed) {
        progress = true;
        // The states left in the pass would find nothing either.
        if (done()) return 1;
      }
      return 0;
    };
    // Visits `pass` from its start; false when settle must stop.
    auto visit_listed = [&]() {
      for (RegState* s : pass) {
        const int r = visit(s);
        if (r == 2) return false;
        if (r == 1) break;
      }
      return true;
    };
    if (constraint_passes_listed()) {
      pass.clear();
      pass.reserve(size_t(live));
      for (RegState* s = nfa->states; s != nullptr; s = s->next) pass.push_back(s);
      if (!visit_listed()) return;
    } else {
      // A constraint pass walks the chain itself instead of listing its
      // states first. The chain is in number order and the states made
      // during the pass (numbered from `numbered`) join its end, so past the
      // walk it holds just the states left to visit as long as none of them
      // is freed. A pull step frees only the state it moves from (the one
      // visited) or one it made; a push step may free the one it moves to:
      // before such a step towards a state ahead, the rest is listed, as the
      // list made at the start would hold it then, and visited from the list.
      walking = true;
      for (RegState* s = nfa->states; s != nullptr;) {
        // Taken before the visit, which may free a state made in this pass.
        RegState* const next = s->next != nullptr && s->next->no < numbered ? s->next : nullptr;
        const int r = visit(s);
        if (r == 2) return;
        if (r == 1) break;
        if (!walking) {
          if (!visit_listed()) return;
          break;
        }
        s = next;
      }
    }
    grew = nfa->nstates - numbered > live / 4 + 16;
    if (progress && !failed(nfa) && done()) {
      // The next pass would only clean up what this one cut off.
      if (grew) cleanup(nfa);
      break;
    }
  } while (progress && !failed(nfa));
}

// Replaces the constraint arcs of `kind` between `s` and its neighbours by
// plain arcs of the pseudo-colours `colors`.
void endcolors(RegNfa* nfa, int kind, const RegColor colors[2], bool outgoing) {
  RegState* s = outgoing ? nfa->pre : nfa->post;
  RegArc* next = nullptr;
  for (RegArc* a = outgoing ? s->outs : s->ins; a != nullptr && !failed(nfa); a = next) {
    next = outgoing ? a->outchain : a->inchain;
    if (a->type != kind) continue;
    newarc(nfa, ARC_PLAIN, colors[a->co], a->from, a->to);
    freearc(nfa, a);
  }
}

// Drops the states not marked post (pre and post aside) and numbers the
// survivors in one walk: a drop frees arcs of other states, never their
// marks or numbers.
void dropunmarked(RegNfa* nfa) {
  RegState* next = nullptr;
  int n = 0;
  for (RegState* s = nfa->states; s != nullptr; s = next) {
    next = s->next;
    if (s->tmp != nfa->post && s->flag == 0) {
      dropstate(nfa, s);
    } else {
      s->tmp = nullptr;
      s->no = n++;
    }
  }
  nfa->nstates = n;
}

} // namespace

void cleanup(RegNfa* nfa) {
  if (failed(nfa)) return;
  // Left unfilled: the walk writes each frame before it reads it.
  const std::unique_ptr<UsefulFrame[]> frames(new UsefulFrame[size_t(nfa->nlive)]);
  const std::unique_ptr<RegState*[]> tails(new RegState*[size_t(nfa->nlive)]);
  if (!markuseful(nfa, frames.get(), tails.get())) {
    // Some state's only ways on led back into the walk's path: mark the
    // reached states again, backwards from post.
    for (RegState* s = nfa->states; s != nullptr; s = s->next) {
      if (s->tmp != nullptr) s->tmp = nfa->pre;
    }
    std::vector<RegState*> stack(size_t(nfa->nlive));
    markreach<true>(nfa->post, nfa->pre, nfa->post, stack.data());
  }
  dropunmarked(nfa);
}

bool& constraint_passes_listed() {
  thread_local bool listed = false;
  return listed;
}

void cleanup_two_walks(RegNfa* nfa) {
  if (failed(nfa)) return;
  std::vector<RegState*> stack(size_t(nfa->nlive));
  markreach<false>(nfa->pre, nullptr, nfa->pre, stack.data());
  markreach<true>(nfa->post, nfa->pre, nfa->post, stack.data());
  dropunmarked(nfa);
}

void specialcolors(RegNfa* nfa) {
  if (nfa->parent == nullptr) {
    for (int i = 0; i < 2; i++) {
      nfa->bos[i] = pseudocolor(nfa->cm);
      nfa->eos[i] = pseudocolor(nfa->cm);
    }
  } else {
    for (int i = 0; i < 2; i++) {
      nfa->bos[i] = nfa->parent->bos[i];
      nfa->eos[i] = nfa->parent->eos[i];
    }
  }
}

void fixempties(RegNfa* nfa, long budget) {
  // Removing one empty arc can re-form another (nests of quantified empty
  // groups); past a budget the closure pass removes the rest.
  long empties = budget >= 0 ? budget : 1000 + 100 * automaton_size(nfa);
  if (quick_empty_pass()) {
    unempty_pass(nfa, &empties);
  } else {
    settle(
        nfa, [](const RegArc* a) { return a->type == ARC_EMPTY; },
        [](const RegNfa* n) { return arcs_of(n, ARC_EMPTY) == 0 ? 0L : -1L; },
        [&empties](RegNfa* n, RegArc* a) {
          if (empties <= 0) return false;
          empties--;
          unempty(n, a);
          return true;
        });
  }
  if (empties <= 0) closeempties(nfa);
}

long optimize(RegNfa* nfa, FILE* trace) {
  if (trace != nullptr) std::fputs("\ninitial cleanup:\n", trace);
  cleanup(nfa);
  if (trace != nullptr) std::fputs("\nempties:\n", trace);
  fixempties(nfa, -1);
  if (trace != nullptr) std::fputs("\nconstraints:\n", trace);
  breakconstraintloops(nfa);
  MoveScratch scratch;
  settle_constraints(
      nfa, [](const RegArc* a) { return a->type == ARC_BOL || a->type == ARC_BEHIND; },
      [](const RegNfa* n) { return constraints_stuck(n, ARC_BOL, ARC_BEHIND, true); },
      [&scratch](RegNfa* n, RegArc* a) { return pull(n, a, scratch); }, false);
  endcolors(nfa, ARC_BOL, nfa->bos, true);
  // Forward constraints are found by their source's out-arcs as well.
  breakconstraintloops(nfa);
  settle_constraints(
      nfa, [](const RegArc* a) { return a->type == ARC_EOL || a->type == ARC_AHEAD; },
      [](const RegNfa* n) { return constraints_stuck(n, ARC_EOL, ARC_AHEAD, false); },
      [&scratch](RegNfa* n, RegArc* a) { return push(n, a, scratch); }, true);
  endcolors(nfa, ARC_EOL, nfa->eos, false);
  if (trace != nullptr) std::fputs("\nfinal cleanup:\n", trace);
  cleanup(nfa);
  if (failed(nfa)) return 0;
  if (nfa->pre->outs == nullptr) return REG_INFO_IMPOSSIBLE;
  for (RegArc* a = nfa->pre->outs; a != nullptr; a = a->outchain) {
    for (RegArc* b = a->to->outs; b != nullptr; b = b->outchain) {
      if (b->to == nfa->post) return REG_INFO_EMPTYMATCH;
    }
  }
  return 0;
}

bool makesearch(RegNfa* nfa) {
  if (failed(nfa)) return false;
  RegState* pre = nfa->pre;
  bool anchored = true;
  for (RegArc* a = pre->outs; a != nullptr; a = a->outchain) {
    if (a->type == ARC_PLAIN && a->co != nfa->bos[0] && a->co != nfa->bos[1]) {
      anchored = false;
      break;
    }
  }
  if (!anchored) {
    rainbow(nfa, nfa->cm, ARC_PLAIN, COLORLESS, pre, pre);
    newarc(nfa, ARC_PLAIN, nfa->bos[0], pre, pre);
    newarc(nfa, ARC_PLAIN, nfa->bos[1], pre, pre);
  }
  // States entered from pre and from elsewhere get a twin for the latter.
  // Each target is examined once (pre has an arc per colour into it).
  std::vector<RegState*> seen;
  std::vector<RegState*> shared;
  for (RegArc* a = pre->outs; a != nullptr; a = a->outchain) {
    RegState* s = a->to;
    if (s == pre || s->tmp != nullptr) continue;
    s->tmp = s;
    seen.push_back(s);
    for (RegArc* b = s->ins; b != nullptr; b = b->inchain) {
      if (b->from != pre) {
        shared.push_back(s);
        break;
      }
    }
  }
  for (RegState* s : seen) s->tmp = nullptr;
  for (RegState* s : shared) {
    RegState* s2 = newstate(nfa);
    if (s2 == nullptr) return true;
    copyouts(nfa, s, s2);
    RegArc* next = nullptr;
    for (RegArc* b = s->ins; b != nullptr && !failed(nfa); b = next) {
      next = b->inchain;
      if (b->from != pre) {
        cparc(nfa, b, b->from, s2);
        freearc(nfa, b);
      }
    }
  }
  return !anchored || !shared.empty();
}

} // namespace qd::vxpcore::internal
