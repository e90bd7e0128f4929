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
  size_t nmatch;      // slots in use
  regmatch_t* pmatch; // the slots in use
  regdetail_t* details;
  const chr* start; // of the text
  const chr* stop;  // end of the text
  int err;          // first recorded error, 0 when none
  int* mem;         // retry memory, one entry per tree node, or null
  RegSmallDfa dfa1;
  RegSmallDfa dfa2;
  int lacondepth;                                 // lookahead checks now running
  struct RegKeptDfas* kept = nullptr;             // DFAs kept with the program, or null
  struct RegKeptDfas* keptnodes = nullptr;        // kept DFAs of the dissection's nodes, or null
  const struct RegNodeShape* treeshape = nullptr; // of the kept expression DFA, when fixed
  const struct RegPlan* plan = nullptr;           // the tree's fixed dissection, or null
  bool useshapes = false;       // kept DFAs of a fixed length answer without scans
  uint64_t work = 0;            // units of work done: characters scanned, nodes tried
  uint64_t budget = UINT64_MAX; // the work allowed before REG_ESPACE
};

// Records `code` unless an error is already recorded.
inline void seterr(RegExecutor* v, int code) {
  if (v->err == 0) v->err = code;
}

// The search with back references backtracks, and some pattern/text pairs
// would take time without bound: each call gets a budget of work, spent by
// the scans (each step at its automaton's step cost, stepcostof in dfa.h)
// and by the dissection's steps (one per node tried), and ends with
// REG_ESPACE once it is spent. The count depends on the pattern and the text
// alone, never on what the DFA caches hold, so neither does any answer.
//
// Short texts (names, fields: what the matcher is mostly given) get
// REG_WORK_PER_SHORT_UNIT per unit, room for backtracking that grows faster
// than the text: `(a+)\1\1b` on 300 units spends about half of it, and
// `(a)\1` written 500 times on 1,000 units two thirds. Each unit past the
// first REG_WORK_SHORT_UNITS adds REG_WORK_PER_LONG_UNIT only, far more than
// a linear search spends on it. So a search on a text of a few thousand
// units ends within about half a second whatever the pattern (`(a)\1`
// written 2,000 times on 4,000 units gives up in a fifth of one; see
// bench/regex_backrefs.cpp), and on longer texts that bound grows by a few
// milliseconds per thousand units. False once the budget is spent.
constexpr uint64_t REG_WORK_PER_SHORT_UNIT = uint64_t{1} << 19;
constexpr uint64_t REG_WORK_SHORT_UNITS = 1024;
constexpr uint64_t REG_WORK_PER_LONG_UNIT = uint64_t{1} << 12;
inline uint64_t workbudget(size_t length) {
  const uint64_t units = static_cast<uint64_t>(length) + 1;
  if (units <= REG_WORK_SHORT_UNITS) return REG_WORK_PER_SHORT_UNIT * units;
  return REG_WORK_PER_SHORT_UNIT * REG_WORK_SHORT_UNITS +
         REG_WORK_PER_LONG_UNIT * (units - REG_WORK_SHORT_UNITS);
}
inline bool spend(RegExecutor* v, uint64_t units) {
  v->work += units;
  if (v->work <= v->budget) return true;
  seterr(v, REG_ESPACE);
  return false;
}

// The automaton of tree node t, which the compiler may have left for its
// first use (reg_nodecnfa); null, with REG_ESPACE recorded, when it cannot
// be built.
inline const RegCompactNfa* nodecnfa(RegExecutor* v, const subre* t) {
  const RegCompactNfa* c = reg_nodecnfa(v->g, t);
  if (c == nullptr) seterr(v, REG_ESPACE);
  return c;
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
  RegDfa** nodes;              // nnodes entries (index as the tree's retry numbers), or null
  struct RegNodeShape* shapes; // nnodes entries beside `nodes`, or null
  int nnodes;
  struct RegNodeShape* treeshape; // of the expression's automaton, or null
  struct RegPlan* plan;           // the tree's fixed dissection, or null
  int plankind;                   // 1 built, -1 the tree has none, 0 not yet known
  int charcolors;  // colours 0..29 that some unit has (bit 30: a higher one); -1 not yet known
  int clearall;    // 1: no group of the tree is numbered 0, so clearing the whole
                   // retry memory (after zapsubs) zaps the tree; 0 not so; -1 not yet known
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
// What a kept node DFA answers without scanning, when its automaton matches
// a fixed number of units whatever surrounds them (node_shape.cpp).
struct RegNodeShape {
  int8_t kind;    // 0 not yet analysed, 1 fixed, -1 scanned as usual
  uint8_t len;    // units of every match
  uint16_t first; // the states entered on the unit before the match
  bool chain;     // one state at each distance: then accept[d] holds the
                  // colours that lead on from distance d
  uint16_t accept[FEWSTATES / 2];
  uint64_t stepcost;                       // that of the kept DFA, spent as its scans spend
  uint16_t step[FEWCOLORS][FEWSTATES / 2]; // per colour and state: the states entered
};
// The shape of node t, whose DFA `d` is the one kept in v's record; null
// when its automaton is not of fixed length.
const RegNodeShape* nodeshape(RegExecutor* v, const subre* t, const RegDfa* d);
// The shape of the kept expression DFA `d`, or null (kept in v->keptnodes).
const RegNodeShape* treeshape(RegExecutor* v, const RegDfa* d);
// The answer of that scan, the units it steps over (*steps) and whether it
// reaches the end of the text (*hit): len units through the automaton, the
// unit after the match into the post-final state, which leads nowhere.
inline const chr* shapescan(const RegExecutor* v, const RegNodeShape& s, const chr* start,
                            const chr* stop, uint64_t* steps, bool* hit) {
  const chr* realstop = (stop == v->stop) ? stop : stop + 1;
  const RegColorMap* cm = &v->g->cmap;
  const chr* cp = start;
  int depth = 0;
  if (s.chain) {
    while (depth < s.len && cp < realstop && ((s.accept[depth] >> reg_getcolor(cm, *cp)) & 1u)) {
      depth++;
      cp++;
    }
  } else {
    uint32_t states = s.first;
    while (depth < s.len && cp < realstop) {
      const RegColor co = reg_getcolor(cm, *cp);
      uint32_t next = 0;
      for (uint32_t m = states; m != 0; m &= m - 1) next |= s.step[co][__builtin_ctz(m)];
      if (next == 0) break;
      states = next;
      depth++;
      cp++;
    }
  }
  const chr* post = nullptr;
  if (depth == s.len && cp < realstop) post = ++cp;
  *steps = static_cast<uint64_t>(cp - start);
  *hit = cp == v->stop && stop == v->stop;
  if (*hit && depth == s.len && post == nullptr) return cp; // the end of text completes it
  return post != nullptr ? post - 1 : nullptr;
}
// What the kept DFA's scan spends for a start step and `steps` steps.
inline uint64_t scancost(const RegNodeShape& s, uint64_t steps) { return (steps + 1) * s.stepcost; }
// What longest(v, d, start, stop, hitstopp) answers and spends, for the
// kept DFA d whose shape is s, without a scan. (Past the budget the error
// is recorded with the answer, which the search then drops.)
inline const chr* fixedlongest(RegExecutor* v, const RegNodeShape& s, const chr* start,
                               const chr* stop, bool* hitstopp) {
  uint64_t steps = 0;
  bool hit = false;
  const chr* end = shapescan(v, s, start, stop, &steps, &hit);
  if (hitstopp != nullptr) *hitstopp = hit;
  spend(v, scancost(s, steps));
  return end;
}
// Whether the searches with back references may use the shapes (on unless
// turned off; the tests compare both ways).
bool fixedshapes();
void setfixedshapes(bool allowed);
// The work that the calling thread's last search with back references
// counted against its budget (for the tests).
uint64_t lastsearchwork();
// Divides every search's budget by 2^shift from now on (0, the default,
// leaves it whole): for instrumented builds such as the fuzz targets', where
// each unit of work takes some fifty times as long, so that a search that
// spends its whole budget still ends within their time limits.
void setbudgetshift(int shift);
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

// The repetition bound of 'b' and '*' nodes that means no bound.
constexpr short REPEAT_UNBOUNDED = 256;

// A back reference's step of the dissection: [begin, end) as its repetitions.
int cbrdissect(RegExecutor* v, const subre* t, const chr* begin, const chr* end);
// The text of back reference t's group (*paren, *len): REG_NOMATCH when the
// group is unset, REG_ASSERT for a reference or slot out of bounds.
inline int brref(const RegExecutor* v, const subre* t, const chr** paren, size_t* len) {
  if (t->subno < 0 || static_cast<size_t>(t->subno) >= v->nmatch || v->g->compare == nullptr)
    return REG_ASSERT;
  const regmatch_t& ref = v->pmatch[t->subno];
  if (ref.rm_so == -1) return REG_NOMATCH; // the subexpression is unset
  if (ref.rm_so < 0 || ref.rm_eo < ref.rm_so || ref.rm_eo > off(v, v->stop)) return REG_ASSERT;
  *paren = v->start + ref.rm_so;
  *len = static_cast<size_t>(ref.rm_eo - ref.rm_so);
  return REG_OKAY;
}
// Whether [begin, end) is t->min..t->max repetitions of the group's text.
// A zero minimum lets the empty range match, but only a group that is set
// can be repeated zero times (brref has failed otherwise).
inline int brcompare(const RegExecutor* v, const subre* t, const chr* paren, size_t len,
                     const chr* begin, const chr* end) {
  if (len == 0) return begin == end ? REG_OKAY : REG_NOMATCH;
  const chr* p = begin;
  int count = 0;
  while (static_cast<size_t>(end - p) >= len && (count < t->max || t->max == REPEAT_UNBOUNDED)) {
    if (v->g->compare(paren, p, len) != 0) break;
    p += len;
    count++;
  }
  if (p != end) return REG_NOMATCH;
  if (count >= t->min && (count <= t->max || t->max == REPEAT_UNBOUNDED)) return REG_OKAY;
  return REG_NOMATCH;
}

// The dissection of a tree whose every split is fixed (fixed_plan.cpp): the
// steps cdissect takes on a candidate, in its order, at offsets from the
// candidate's start.
struct RegPlanStep {
  enum Kind : uint8_t { Check, Capture, Backref } kind;
  int32_t from, to;          // the scan's start and stop, or the node's range
  const RegNodeShape* shape; // Check: the automaton scanned
  const subre* node;         // Capture, Backref
  uint64_t visits;           // nodes visited before this step
  uint64_t failwork;         // what the enclosing concatenations spend when this step fails
  uint64_t before[2];        // the work before this step, for a candidate ending
                             // before [0] or at [1] the text's end
};
constexpr int MAXPLANLEN = FEWSTATES / 2; // longer than any automaton of the small area matches
struct RegPlan {
  int nsteps;
  int len;           // of every match
  uint64_t visits;   // nodes visited in all
  uint64_t total[2]; // the work of a candidate that passes every step
  RegPlanStep steps[1];
};
// The plan of the kept record's tree, built on first use; null when some
// split of the tree is not fixed.
const RegPlan* treeplan(RegExecutor* v);
// cdissect(v, tree, begin, end) by the plan, for a candidate that the
// expression's (fixed) automaton accepted: the same answer, captures and work.
int runplan(RegExecutor* v, const RegPlan& p, const chr* begin, const chr* end);

// Clears the retry memory and capture slots of a subtree.
void zapmem(RegExecutor* v, const subre* t);

} // namespace qd::kyt::internal

#endif
