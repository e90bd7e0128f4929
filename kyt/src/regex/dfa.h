// The lazy DFA: a compact NFA run as a deterministic automaton whose states
// (sets of NFA states) are built when the text first needs them and kept in a
// cache of bounded size. See dfa_cache.cpp, dfa_miss.cpp and dfa_scan.cpp.
#ifndef QD_KYT_REGEX_DFA_H
#define QD_KYT_REGEX_DFA_H

#include <cstddef>
#include <cstdint>

#include "qd_regex_program.h"

namespace qd::kyt::internal {

using chr = unsigned short;

struct RegExecutor;
struct RegStateSet;

// One cached transition seen from its target: (source set, colour).
struct RegDfaArc {
  RegStateSet* ss; // null: none
  RegColor co;
};

// Most ranges of units that may leave the idle set of a skip (dfa_skip.cpp).
constexpr int MAXEXITS = 4;

// State-set flags.
constexpr int SS_STARTER = 0x1;    // the start set
constexpr int SS_POSTSTATE = 0x2;  // contains the final state: a match ends here
constexpr int SS_LOCKED = 0x4;     // pinned: never replaced
constexpr int SS_NOPROGRESS = 0x8; // only no-progress states: no match began yet
constexpr int SS_DEAD = 0x10;      // deadset alone

// One cache entry.
struct RegStateSet {
  uint32_t* states;    // member bit vector over the NFA states
  uint32_t hash;       // of the vector's words (hashstates)
  int flags;           // SS_*
  RegDfaArc ins;       // head of the chain of transitions into this set
  const chr* lastseen; // where the current scan last entered it, or null
  RegStateSet** outs;  // per colour: the cached next set, or null (outsof)
  RegDfaArc* inchain;  // per colour: next element of the target's in-chain
  uint32_t gen;        // times this entry was replaced
  int index;           // its place in the cache
};

// Each cache entry is followed in memory by its transitions per colour, so
// that a scan finds the next set with one load from the current one.
inline RegStateSet** outsof(RegStateSet* ss) { return reinterpret_cast<RegStateSet**>(ss + 1); }
static_assert(sizeof(RegStateSet) % alignof(RegStateSet*) == 0 &&
                  alignof(RegStateSet) >= alignof(RegStateSet*),
              "an entry's transitions follow it aligned");

// A transition that one lookahead constraint took part in, remembered per
// (source set, colour) by the answer of that constraint: the target for
// each answer, valid while the target's entry was not replaced since.
struct RegLaconMemo {
  RegColor lacon;   // the constraint's arc colour; 0: nothing remembered
  uint8_t known[2]; // per answer (false, true): 0 unknown, 1 target, 2 no state
  uint32_t gen[2];  // the target entry's gen when remembered
  RegStateSet* to[2];
};

// The target of a cached transition that reaches no NFA state: the scans
// stop there as on a miss that finds none. Never entered, never replaced,
// never written, and not threaded into an in-chain; its flags are SS_DEAD,
// so that the scans see it in the test they make for success sets.
extern RegStateSet deadset;

// How a DFA's storage was obtained.
enum class RegDfaStorage {
  CallerArea, // the small area the caller supplied
  OwnArea,    // a small area allocated for this DFA
  Separate,   // the DFA and its four areas allocated separately
};

struct RegDfa {
  int nssets;  // cache capacity
  int nssused; // entries in use
  int nstates; // of the NFA
  int ncolors; // of the NFA
  int wordsper;
  RegStateSet* ssets;   // the first entry (setat)
  size_t stride;        // bytes from one entry to the next: it and its transitions
  uint32_t* statesarea; // nssets + 1 vectors; the last is the work vector
  uint32_t* work;
  RegDfaArc* incarea;
  const RegCompactNfa* cnfa;
  const RegColorMap* cm;
  const uint8_t* flat; // cm's colours by unit in one table (a kept program's), or null
  const chr* lastpost; // latest last-seen of a replaced success set
  const chr* lastnopr; // latest last-seen of a replaced no-progress set
  int search;          // where the next search for a victim begins
  RegDfaStorage storage;
  // The skip of a kept search DFA (dfa_skip.cpp): calls seen so far, and
  // once analysed, the idle set and the ranges of the units that leave it.
  int calls;
  int skip; // 0 not analysed, 1 usable, -1 not usable
  RegStateSet* idle;
  int nexits;             // ranges in use, 1 to MAXEXITS
  chr exitlo[MAXEXITS];   // each range's first unit
  chr exitspan[MAXEXITS]; // and its last unit minus its first
  // The work one step of a scan counts against a search's budget (see
  // stepcostof): fixed by the automaton's size alone, so that a search
  // counts the same work whatever earlier calls left in a kept DFA's cache.
  uint64_t stepcost;
  // Remembered lookahead transitions, nssets x ncolors (dfa_miss.cpp), or
  // null: only for DFAs of their own storage in searches without a budget.
  RegLaconMemo* memos;
  // For a DFA of separate storage, the cache entries by hash (open
  // addressing, entry index + 1, 0 free; indexmask + 1 slots), so that a
  // miss finds a set without a pass over the cache; null for the small
  // areas, whose few entries are searched in turn. Replacing an entry makes
  // it stale (indexstale), and the next search rebuilds it.
  int* index;
  uint32_t indexmask;
  bool indexstale;
};

// The hash of a set's bit vector: every word mixed in by its place, so that
// sets of one state in different words rarely collide.
inline uint32_t hashstates(const uint32_t* states, int words) {
  uint32_t h = 0;
  for (int i = 0; i < words; i++) h = (h ^ states[i]) * 0x9E3779B1u + static_cast<uint32_t>(i);
  h ^= h >> 16; // the high bits into the low ones, which index the cache
  h *= 0x85EBCA6Bu;
  return h ^ (h >> 13);
}

// What one step of a scan through an automaton of `nstates` states counts:
// one unit for the step, and half a unit per state for the transition it
// may have to build, whose cost grows with the automaton (the set's bit
// vector cleared, filled, hashed and looked up; the large automata that long
// patterns make seldom revisit a set, so their scans build at most steps).
// Building is not counted as it happens, since how often a scan builds
// depends on what the cache already holds: charging every step its fixed
// share keeps the count, and so every answer, independent of the cache.
inline uint64_t stepcostof(int nstates) {
  return 1 + static_cast<uint64_t>(nstates > 0 ? nstates : 0) / 2;
}

// Limits of the small area: automata of up to 10 states (20 sets) and 15
// colours run without the heap.
constexpr int FEWSTATES = 20;
constexpr int FEWCOLORS = 15;

// Entry i of d's cache.
inline RegStateSet* setat(const RegDfa* d, int i) {
  return reinterpret_cast<RegStateSet*>(reinterpret_cast<unsigned char*>(d->ssets) +
                                        static_cast<size_t>(i) * d->stride);
}

// One block that holds a small DFA and all its storage.
struct RegSmallDfa {
  RegDfa dfa;
  alignas(
      RegStateSet) unsigned char entries[FEWSTATES * 2 *
                                         (sizeof(RegStateSet) + FEWCOLORS * sizeof(RegStateSet*))];
  uint32_t statesarea[FEWSTATES * 2 + 1];
  RegDfaArc incarea[FEWSTATES * 2 * FEWCOLORS];
};

// A DFA over `cnfa` with an empty cache, in `small` when it fits, or null
// with REG_ESPACE (or REG_ASSERT for an empty automaton) recorded.
RegDfa* newdfa(RegExecutor* v, const RegCompactNfa* cnfa, const RegColorMap* cm,
               RegSmallDfa* small);
void freedfa(RegDfa* d);

// The start set, with the per-scan positions reset.
RegStateSet* initialize(RegExecutor* v, RegDfa* d, const chr* start);
// An emptied cache entry, replacing an old one when the cache is full.
RegStateSet* getvacant(RegExecutor* v, RegDfa* d, const chr* cp, const chr* start);
// The cache entry holding `states` (whose hash is h), or null.
RegStateSet* findset(RegDfa* d, const uint32_t* states, uint32_t h);
// Enters a filled entry (its states and hash set) in the index of d.
void indexset(RegDfa* d, const RegStateSet* ss);
// The transition from `css` on colour `co`; cp is the position after the
// character. Null: no NFA state is reached.
RegStateSet* miss(RegExecutor* v, RegDfa* d, RegStateSet* css, RegColor co, const chr* cp,
                  const chr* start);
// Whether the lookahead constraint of arc colour `co` of `pcnfa` holds at cp.
bool lacon(RegExecutor* v, const RegCompactNfa* pcnfa, const chr* cp, RegColor co);

// For a kept DFA used by many calls: at a set entered by a self-loop, finds
// whether the units that leave it form at most MAXEXITS ranges, and if so
// pins it (dfa_skip.cpp).
void analyseidle(RegExecutor* v, RegDfa* d, RegStateSet* css, const chr* cp, const chr* start);
// Whether unit c lies in one of d's exit ranges.
inline bool isexit(const RegDfa* d, chr c) {
  for (int r = 0; r < d->nexits; r++)
    if (static_cast<chr>(c - d->exitlo[r]) <= d->exitspan[r]) return true;
  return false;
}
// The first position in [cp, stop) holding a unit of d's exit ranges, or stop.
const chr* findexit(const RegDfa* d, const chr* cp, const chr* stop);

// End of the longest match from start ending at or before stop, or null.
const chr* longest(RegExecutor* v, RegDfa* d, const chr* start, const chr* stop, bool* hitstopp);
// End of the shortest match from start ending within [min, max], or null;
// optionally the cold start (no match begins before it).
const chr* shortest(RegExecutor* v, RegDfa* d, const chr* start, const chr* min, const chr* max,
                    const chr** coldp, bool* hitstopp);

} // namespace qd::kyt::internal

#endif
