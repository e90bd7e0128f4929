// The working automaton of a compilation: states and typed, coloured arcs.
//
// This header holds the graph records and the primitive operations on them
// (making and dropping states and arcs); the colour map adds and recolours
// arcs through these primitives.
#ifndef QD_VXPCORE_REGEX_NFA_H
#define QD_VXPCORE_REGEX_NFA_H

#include <cstdio>

#include "regex/compiler.h"

// Arc kinds.
enum RegArcKind : int {
  ARC_PLAIN = 'p',  // consumes one character of the colour
  ARC_EMPTY = 'n',  // consumes nothing (colour 0)
  ARC_BOL = '^',    // beginning of line (colour 1) or string (colour 0)
  ARC_EOL = '$',    // end of line (colour 1) or string (colour 0)
  ARC_BEHIND = 'r', // the previous character has the colour
  ARC_AHEAD = 'a',  // the next character has the colour
  ARC_LACON = 'L',  // the lookahead entry of that index must hold here
};

// Plain, look-ahead and look-behind arcs carry real colours and, in the main
// automaton, sit on their colour's chain.
inline bool coloured_kind(int kind) {
  return kind == ARC_PLAIN || kind == ARC_AHEAD || kind == ARC_BEHIND;
}

// Arcs that test the position without consuming a character.
inline bool constraint_kind(int kind) {
  return kind == ARC_BOL || kind == ARC_EOL || kind == ARC_AHEAD || kind == ARC_BEHIND ||
         kind == ARC_LACON;
}

struct RegArc {
  int type;
  int co;
  RegState* from;
  RegState* to;
  RegArc* outchain;      // next out-arc of `from`; also the recycled-list link
  RegArc* outchainRev;   // previous out-arc of `from`
  RegArc* inchain;       // next in-arc of `to`
  RegArc* inchainRev;    // previous in-arc of `to`, so that freeing takes no search
  RegArc* colorchain;    // next arc of the same colour (main automaton only)
  RegArc* colorchainRev; // previous one, so that unlinking takes no search
};

struct RegState {
  int no; // number; -1 once freed
  int nins;
  int nouts;
  char flag; // non-zero for pre and post
  RegArc* ins;
  RegArc* outs;
  RegState* tmp;  // scratch pointer for traversals
  RegState* next; // chain of live states (recycled list when freed)
  RegState* prev;
};

struct RegNfaChunk;

struct RegNfa {
  RegState* pre;       // pre-initial state (number 1)
  RegState* init;      // initial state (number 2)
  RegState* final;     // final state (number 3)
  RegState* post;      // post-final state (number 0)
  int nstates;         // number of the next new state
  int nlive;           // states on the live chain
  RegState* states;    // first live state
  RegState* slast;     // last live state
  RegState* free;      // recycled states
  RegArc* freearcs;    // recycled arcs, linked through outchain
  RegNfaChunk* chunks; // memory of the states and arcs (nfa_memory.h)
  unsigned char* room; // unused part of the newest chunk
  size_t roomleft;
  RegColorMap* cm;
  RegColor bos[2];
  RegColor eos[2];
  RegCompiler* v;
  RegNfa* parent; // null for the main automaton
  // Live arcs by kind (indexed by the kind's character), and the constraint
  // arcs among them that lead back to their source: the passes that step
  // arcs of some kinds stop as soon as none is left.
  int arcs_of_kind[128];
  int constraint_selfloops;
};

// Live arcs of `kind` in the automaton.
inline int arcs_of(const RegNfa* nfa, int kind) { return nfa->arcs_of_kind[kind & 0x7F]; }
// Live arcs of every kind.
inline long arcs_in(const RegNfa* nfa) {
  long n = 0;
  for (int count : nfa->arcs_of_kind) n += count;
  return n;
}

namespace qd::vxpcore::internal {

// A new automaton with pre, init, final and post, every colour leading from
// pre to init and from final to post, and the anchors beside them. Null (with
// REG_ESPACE recorded) when out of memory.
RegNfa* newnfa(RegCompiler* v, RegColorMap* cm, RegNfa* parent);
void freenfa(RegNfa* nfa);

RegState* newstate(RegNfa* nfa);
void dropstate(RegNfa* nfa, RegState* s);

// Adds an arc unless `from` already has one of that kind, colour and target.
void newarc(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to);
void freearc(RegNfa* nfa, RegArc* a);
// Gives `a` the ends from -> to, as re-creating it there and freeing it
// would (it goes to the heads of the new ends' lists and of its colour's
// chain), without the allocation; frees it when the arc exists there.
void movearc(RegNfa* nfa, RegArc* a, RegState* from, RegState* to);
// Adds an arc that cannot exist yet (one of its ends was just made),
// without the duplicate search.
void newarc_unique(RegNfa* nfa, int kind, RegColor co, RegState* from, RegState* to);

// The out-arc of `s` of that kind and colour, or null.
RegArc* findarc(RegState* s, int kind, RegColor co);

// Most states an automaton may hold: state numbers must fit the matcher's
// 16-bit fields. newstate records REG_ESPACE beyond it.
constexpr int REG_MAX_STATES = 32767;

// Segment operations (nfa_segments.cpp; the moves in nfa_graph.cpp).
// "Move" gives each arc the new end (movearc: the lists end as if it were
// re-created there and the old one freed); "copy" re-creates each arc.
void moveins(RegNfa* nfa, RegState* old, RegState* to);
void moveouts(RegNfa* nfa, RegState* old, RegState* to);
void copyins(RegNfa* nfa, RegState* old, RegState* to);
void copyouts(RegNfa* nfa, RegState* old, RegState* to);
// An arc of a's kind and colour from -> to.
void cparc(RegNfa* nfa, const RegArc* a, RegState* from, RegState* to);
// Copies the segment start..stop (of this or another automaton) into `nfa`
// between `from` and `to`.
void dupnfa(RegNfa* nfa, RegState* start, RegState* stop, RegState* from, RegState* to);
// Deletes everything between lp and rp, keeping both.
void delsub(RegNfa* nfa, RegState* lp, RegState* rp);

// Optimisation (nfa_optimize.cpp).
// Drops states that are unreachable from pre or cannot reach post, then
// renumbers the survivors 0, 1, 2, ... in chain order.
void cleanup(RegNfa* nfa);
// The four pseudo-colours of string and line ends (the parent's, for a
// per-node automaton).
void specialcolors(RegNfa* nfa);
// Removes every empty arc by closure (nfa_empty_closure.cpp): the pass that
// always ends, for what the one-arc-at-a-time removal leaves after its budget.
void closeempties(RegNfa* nfa);
// Removes one empty arc, merging its ends or copying the arcs of one of them
// (nfa_empty_pass.cpp).
void unempty(RegNfa* nfa, RegArc* a);
// Removes the empty arcs one at a time, state by state in chain order, pass
// after pass, while a budget of steps lasts (`budget`, or when negative one
// from the automaton's size); closeempties removes what is left past it.
// Both the quick pass (unempty_pass, nfa_empty_pass.cpp) and the general
// one make the very same steps; `quick_empty_pass(false)` makes fixempties
// take the general one, for tests that compare the two.
void fixempties(RegNfa* nfa, long budget);
void unempty_pass(RegNfa* nfa, long* budget);
bool quick_empty_pass();
void quick_empty_pass(bool on);
// Unrolls every cycle of arcs that consume nothing (nfa_constraint_loops.cpp),
// so that the constraint passes terminate; REG_ESPACE when that would take
// too many states.
void breakconstraintloops(RegNfa* nfa);
// Removes empty arcs, moves constraints to the ends, cleans up; returns
// REG_INFO_IMPOSSIBLE, REG_INFO_EMPTYMATCH or 0. Traces phases to `trace`.
long optimize(RegNfa* nfa, FILE* trace);
// Turns an optimised automaton into the one of the preliminary search;
// false when that changed nothing (an anchored pattern whose first states
// are entered from pre alone).
bool makesearch(RegNfa* nfa);

// Compaction (nfa_compact.cpp).
void compact(RegNfa* nfa, RegCompactNfa* cnfa);
void freecnfa(RegCompactNfa* cnfa);

} // namespace qd::vxpcore::internal

#endif
