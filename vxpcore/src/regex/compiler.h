// The state of one compilation, shared by the lexer, the parser, the colour
// map and the automaton builder. It lives only while a pattern compiles.
//
// Errors follow one rule everywhere: the first error recorded wins, and once
// one is recorded every stage stops at its next check and unwinds.
#ifndef QD_VXPCORE_REGEX_COMPILER_H
#define QD_VXPCORE_REGEX_COMPILER_H

#include <cstddef>
#include <vector>

#include "qd_regex_program.h"

struct RegNfa;
struct RegNfaChunk;
struct RegCharVec;
struct RegTreeBlock;

struct RegCompiler {
  regex_t* re = nullptr;

  // Lexer: the text being read and, during a substitution (\d and friends),
  // the pattern position to resume at. saved_pos is null when none is active.
  const unsigned short* pos = nullptr;
  const unsigned short* end = nullptr;
  const unsigned short* saved_pos = nullptr;
  const unsigned short* saved_end = nullptr;

  int err = 0;    // first error recorded, 0 for none
  int cflags = 0; // compile flags in force

  int prev_kind = 0;             // kind of the previous token
  int next_kind = 0;             // kind of the current token
  unsigned short next_value = 0; // its value
  int context = 0;               // lexical context

  int nsubexp = 0; // capturing groups opened so far
  int nesting = 0; // groups and lookaheads open around the parser

  // Capture list, indexed by group number (entry 0 unused).
  subre** subs = nullptr;
  size_t nsubs = 0;
  subre* sub10[10] = {};

  RegNfa* nfa = nullptr;
  RegNfaChunk* spare_chunks = nullptr; // chunks of freed per-node automata
  RegColorMap* cm = nullptr;
  // Colours split by the atom being built, each with an open subcolour;
  // okcolors settles just these instead of scanning every colour.
  std::vector<RegColor> open_splits;
  RegColor nlcolor = -1; // the newline colour (with REG_NLEXCLUDE/REG_NLANCHOR)
  RegState* wordchrs = nullptr;

  subre* tree = nullptr;
  subre* treechain = nullptr; // nodes of the fixed tree, each its own allocation
  subre* treefree = nullptr;
  RegTreeBlock* treeblocks = nullptr; // where the parser's nodes are carved
  int ntree = 0;

  RegCharVec* cv = nullptr; // the reusable character vector

  subre* lacons = nullptr; // lookahead entries (entry 0 unused)
  int nlacons = 0;
};

namespace qd::vxpcore::internal {

// Records `code` unless an error is already recorded.
inline void seterr(RegCompiler* v, int code) {
  if (v->err == 0) v->err = code;
}

// Notes a property of the pattern in re_props.
inline void note(RegCompiler* v, long bits) { v->re->re_props |= bits; }

} // namespace qd::vxpcore::internal

#endif
