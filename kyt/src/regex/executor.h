// The working record of one qd_regexec call and the stages that share it.
#ifndef QD_KYT_REGEX_EXECUTOR_H
#define QD_KYT_REGEX_EXECUTOR_H

#include <cstddef>
#include <cstdint>

#include "qd_regexec.h"
#include "regex/dfa.h"

namespace qd::kyt::internal {

constexpr size_t LOCALMAT = 20; // match slots kept in the working record
constexpr size_t LOCALMEM = 40; // retry entries kept in the working record

// Nested lookahead checks each put a small DFA on the stack; past this depth
// they take it from the heap so that deep nesting cannot exhaust the stack.
constexpr int LACON_STACK_DEPTH = 16;

struct RegExecutor {
  const regex_t* re;
  const RegProgram* g;
  int eflags;
  size_t nmatch;       // slots in use
  regmatch_t* pmatch;  // the slots in use
  regdetail_t* details;
  const chr* start;    // of the text
  const chr* stop;     // end of the text
  int err;             // first recorded error, 0 when none
  int* mem;            // retry memory, one entry per tree node, or null
  RegSmallDfa dfa1;
  RegSmallDfa dfa2;
  int lacondepth;      // lookahead checks now running
  struct RegKeptDfas* kept = nullptr; // DFAs kept with the program, or null
  struct RegKeptDfas* keptnodes = nullptr; // kept DFAs of the dissection's nodes, or null
  uint64_t work = 0;   // units of work done: characters scanned, nodes tried
  uint64_t budget = UINT64_MAX; // the work allowed before REG_ESPACE
};

// Records `code` unless an error is already recorded.
inline void seterr(RegExecutor* v, int code) {
  if (v->err == 0) v->err = code;
}

// The search with back references backtracks, and some pattern/text pairs
// would take time without bound: each call gets a budget of
// REG_WORK_PER_UNIT_AND_NODE x (text units + 1) x (tree nodes + automaton
// states) units of work, spent by the scans (one unit per character), by
// the building of DFA transitions (one per NFA state and cached set) and by
// the dissection's steps (one per node tried). Past it the call ends with
// REG_ESPACE. (The heaviest searches of the tests use less than half of
// it.) False once the budget is spent.
constexpr uint64_t REG_WORK_PER_UNIT_AND_NODE = 512;
inline bool spend(RegExecutor* v, uint64_t units) {
  v->work += units;
  if (v->work <= v->budget) return true;
  seterr(v, REG_ESPACE);
  return false;
}

inline int32_t off(const RegExecutor* v, const chr* p) {
  return static_cast<int32_t>(p - v->start);
}

// The search automaton's and the expression's DFAs, and one per lookahead
// constraint, kept with a program between calls (dfa_kept.cpp); any may be
// null until first built.
struct RegKeptDfas : RegExecCache {
  RegDfa* search;
  RegDfa* tree;
  RegDfa** lacons; // nlacons entries (index as the program's lookaheads), or null
  int nlacons;
  RegDfa** nodes;  // nnodes entries (index as the tree's retry numbers), or null
  int nnodes;
  uint8_t* colors; // the colour of every unit (keptcolors), or null
  bool nocolors;   // such a table cannot be made for this program
};
// The dissection with back references keeps the DFAs of the tree nodes
// numbered below this, those that fit the small area: memory bounded
// whatever the tree's size.
constexpr int KEPT_NODES = 64;
// The kept DFA of node t's automaton in v's record (built on first use), or
// null when the node's DFAs are not kept; sets *failed when it cannot be
// built.
RegDfa* keptnodedfa(RegExecutor* v, const subre* t, bool* failed);
// The program's kept record, or a new empty one with room for the program's
// lookahead DFAs; null when out of memory.
RegKeptDfas* takekept(const RegProgram* g);
// The colour of every unit of g's map in one table, built in k once g has
// served a few calls; null for a map of more than 256 colours (or without
// memory), whose DFAs look colours up in the map itself.
const uint8_t* keptcolors(RegKeptDfas* k, const RegProgram* g);
// Leaves `k` with the program.
void givekept(const RegProgram* g, RegKeptDfas* k);
// Releases `k` (a call that failed half-way does not keep its DFAs).
void dropkept(RegKeptDfas* k);

// Slots 1 and up become (-1, -1).
void zapsubs(regmatch_t* p, size_t n);

// Fills the slots of a match without back references.
int dissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end);

// Fills the slots of a match with back references, resuming each node's
// choices from the retry memory.
int cdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end);

// Clears the retry memory and capture slots of a subtree.
void zapmem(RegExecutor* v, const subre* t);

} // namespace qd::kyt::internal

#endif
