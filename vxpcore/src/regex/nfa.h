// The working automaton of a compilation: states and typed, coloured arcs.
//
// This header holds the graph records and the primitive operations on them
// (making and dropping states and arcs); the colour map adds and recolours
// arcs through these primitives.
#ifndef QD_VXPCORE_REGEX_NFA_H
#define QD_VXPCORE_REGEX_NFA_H

#include "regex/compiler.h"

// Arc kinds.
enum RegArcKind : int {
  ARC_PLAIN = 'p',     // consumes one character of the colour
  ARC_EMPTY = 'n',     // consumes nothing (colour 0)
  ARC_BOL = '^',       // beginning of line (colour 1) or string (colour 0)
  ARC_EOL = '$',       // end of line (colour 1) or string (colour 0)
  ARC_BEHIND = 'r',    // the previous character has the colour
  ARC_AHEAD = 'a',     // the next character has the colour
  ARC_LACON = 'L',     // the lookahead entry of that index must hold here
};

// Plain, look-ahead and look-behind arcs carry real colours and, in the main
// automaton, sit on their colour's chain.
inline bool coloured_kind(int kind) {
  return kind == ARC_PLAIN || kind == ARC_AHEAD || kind == ARC_BEHIND;
}

struct RegArc {
  int type;
  int co;
  RegState* from;
  RegState* to;
  RegArc* outchain;   // next out-arc of `from`; also the free-list link
  RegArc* inchain;    // next in-arc of `to`
  RegArc* colorchain; // next arc of the same colour (main automaton only)
  RegArc* colorchainRev; // previous one, so that unlinking takes no search
};

constexpr int REG_ARC_BATCH = 10;

struct RegArcBatch {
  RegArcBatch* next;
  RegArc a[REG_ARC_BATCH];
};

struct RegState {
  int no;         // number; -1 once freed
  char flag;      // non-zero for pre and post
  int nins;
  RegArc* ins;
  int nouts;
  RegArc* outs;
  RegArc* free;   // this state's free arcs
  RegState* tmp;  // scratch pointer for traversals
  RegState* next; // chain of live states (recycled list when freed)
  RegState* prev;
  RegArcBatch oas; // inline batch, then further batches from the heap
  int noas;        // arcs of the inline batch handed out
};

struct RegNfa {
  RegState* pre;   // pre-initial state (number 1)
  RegState* init;  // initial state (number 2)
  RegState* final; // final state (number 3)
  RegState* post;  // post-final state (number 0)
  int nstates;     // number of the next new state
  RegState* states; // first live state
  RegState* slast;  // last live state
  RegState* free;   // recycled states
  RegColorMap* cm;
  RegColor bos[2];
  RegColor eos[2];
  RegCompiler* v;
  RegNfa* parent; // null for the main automaton
};

namespace qd_regex {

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

// The out-arc of `s` of that kind and colour, or null.
RegArc* findarc(RegState* s, int kind, RegColor co);

} // namespace qd_regex

#endif
