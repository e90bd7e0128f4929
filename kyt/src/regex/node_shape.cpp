// Scans answered without scanning: automata of a fixed length.
//
// Most nodes of a dissection tree match a fixed number of units whatever
// surrounds them: an empty segment, one character class, a group around one,
// the back reference to such a group (whose automaton is the group's). A
// scan of such a node's DFA still costs a start, a few steps and the end of
// text check, for an answer that the automaton's shape gives at once. The
// shape is read off the compact automaton itself:
//
//  - no lookahead arcs;
//  - the unit before the match (or either beginning colour) leads from the
//    pre-initial state to one same set of states, `first`, whatever it is;
//  - from there every state lies at one distance from `first`, and the
//    states at distance `len` (and only those) lead to the post-final state,
//    on every unit and either end colour, and nowhere else;
//  - the post-final state leads nowhere.
//
// Then the longest match from a start is start + len when the len units
// there lead through the automaton and end within the stop, and there is
// none otherwise; `fixedlongest` steps the automaton's states as bit sets
// over those units only. It also spends what the kept DFA's scan would have
// spent on the same call (its start, and the steps it would have taken,
// each at the DFA's step cost), so the work budget of a search runs out
// exactly where it would.
#include <atomic>
#include <cstdlib>
#include <vector>

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

std::atomic<bool> shapes_allowed{true};

constexpr int TOP_COLOR = 30; // charcolors' bit for "some unit has a colour of 30 or more"

// The colours some unit has, as a bit set (bit TOP_COLOR for any colour above 29).
int charcolorsof(const RegColorMap* cm) {
  uint32_t bits = 0;
  std::vector<const RegColor*> seen;
  for (const RegColor* block : cm->tree) {
    bool again = false;
    for (const RegColor* b : seen) again = again || b == block;
    if (again) continue;
    seen.push_back(block);
    for (int i = 0; i < 256; i++) {
      const RegColor co = block[i];
      bits |= co >= 0 && co < TOP_COLOR ? uint32_t{1} << co : uint32_t{1} << TOP_COLOR;
    }
  }
  return static_cast<int>(bits);
}

bool fed(uint32_t colors, RegColor co) {
  return co >= 0 && co < TOP_COLOR && ((colors >> co) & 1u);
}

// Fills s from the automaton; false when it is not of fixed length.
bool analyse(const RegCompactNfa& cnfa, int charcolors, RegNodeShape* s) {
  const int n = cnfa.nstates;
  const int nc = cnfa.ncolors;
  if (charcolors < 0 || (charcolors >> TOP_COLOR) & 1) return false;
  if ((cnfa.flags & 0x1) || n <= 2 || n > FEWSTATES / 2 || nc <= 0 || nc > FEWCOLORS) return false;
  const int pre = cnfa.pre, post = cnfa.post;
  if (pre < 0 || pre >= n || post < 0 || post >= n || pre == post) return false;
  const RegColor ends[4] = {cnfa.bos[0], cnfa.bos[1], cnfa.eos[0], cnfa.eos[1]};
  for (RegColor co : ends)
    if (co < 0 || co >= nc || co >= TOP_COLOR) return false;

  for (int c = 0; c < FEWCOLORS; c++)
    for (int q = 0; q < FEWSTATES / 2; q++) s->step[c][q] = 0;
  for (int q = 0; q < n; q++) {
    for (const RegCompactArc* ca = cnfa.states[q] + 1; ca->co != -1; ca++) {
      if (ca->co < 0 || ca->co >= nc || ca->to < 0 || ca->to >= n || ca->to == pre) return false;
      s->step[ca->co][q] = static_cast<uint16_t>(s->step[ca->co][q] | (1u << ca->to));
    }
  }
  const uint32_t chars = static_cast<uint32_t>(charcolors) & ((uint32_t{1} << nc) - 1);
  if (chars != static_cast<uint32_t>(charcolors))
    return false; // a unit outside the automaton's colours
  const uint32_t before = chars | (1u << cnfa.bos[0]) | (1u << cnfa.bos[1]);
  const uint32_t after = chars | (1u << cnfa.eos[0]) | (1u << cnfa.eos[1]);
  const uint16_t postbit = static_cast<uint16_t>(1u << post);

  // The same first set whatever precedes the match.
  int firstset = -1;
  for (int c = 0; c < nc; c++) {
    if (!fed(before, static_cast<RegColor>(c))) continue;
    if (firstset == -1) firstset = s->step[c][pre];
    if (s->step[c][pre] != firstset) return false;
  }
  if (firstset <= 0 || (firstset & postbit)) return false;
  for (int c = 0; c < nc; c++)
    if (s->step[c][post] != 0) return false;

  // One distance per state, breadth first from the first set.
  int depth[FEWSTATES / 2];
  bool last[FEWSTATES / 2] = {};
  for (int q = 0; q < n; q++) depth[q] = (firstset >> q) & 1 ? 0 : -1;
  int len = -1;
  for (int d = 0; d <= n; d++) {
    for (int q = 0; q < n; q++) {
      if (depth[q] != d) continue;
      uint16_t out = 0;
      for (int c = 0; c < nc; c++) out = static_cast<uint16_t>(out | s->step[c][q]);
      if (out & postbit) {
        // A last state: to the post-final state on every unit and end, and nowhere else.
        if (out != postbit || (len != -1 && len != d)) return false;
        for (int c = 0; c < nc; c++)
          if (fed(after, static_cast<RegColor>(c)) && s->step[c][q] != postbit) return false;
        len = d;
        last[q] = true;
        continue;
      }
      for (int r = 0; r < n; r++) {
        if (!((out >> r) & 1)) continue;
        if (depth[r] == -1) depth[r] = d + 1;
        if (depth[r] != d + 1) return false;
      }
    }
  }
  if (len < 0) return false;
  // Every state at that distance is a last one, and none lies beyond (a
  // dead end there would end no match where a last state does).
  for (int q = 0; q < n; q++)
    if (depth[q] > len || (depth[q] == len && !last[q])) return false;
  s->len = static_cast<uint8_t>(len);
  s->first = static_cast<uint16_t>(firstset);
  // A chain: one state at each distance below len, each colour leading from
  // it to the next one or nowhere.
  s->chain = true;
  uint32_t at = static_cast<uint32_t>(firstset);
  for (int d = 0; d < len && s->chain; d++) {
    s->accept[d] = 0;
    if (at == 0 || (at & (at - 1)) != 0) {
      s->chain = false;
      break;
    }
    const int q = __builtin_ctz(at);
    uint32_t next = 0;
    for (int c = 0; c < nc; c++) {
      const uint32_t to = s->step[c][q];
      if (to == 0) continue;
      if (next != 0 && to != next) s->chain = false;
      next = to;
      s->accept[d] = static_cast<uint16_t>(s->accept[d] | (1u << c));
    }
    at = next;
  }
  return true;
}

// The shape in *s for automaton cnfa of kept DFA d, analysed on first use.
const RegNodeShape* shapeof(RegExecutor* v, RegNodeShape* s, const RegCompactNfa& cnfa,
                            const RegDfa* d) {
  // A kept DFA is never replaced while its record lives.
  if (s->kind == 0) {
    RegKeptDfas* k = v->keptnodes;
    if (k->charcolors < 0) k->charcolors = charcolorsof(&v->g->cmap);
    s->kind = analyse(cnfa, k->charcolors, s) ? 1 : -1;
    s->stepcost = d->stepcost;
  }
  return s->kind == 1 ? s : nullptr;
}

} // namespace

bool fixedshapes() { return shapes_allowed.load(std::memory_order_relaxed); }
void setfixedshapes(bool allowed) { shapes_allowed.store(allowed, std::memory_order_relaxed); }

const RegNodeShape* nodeshape(RegExecutor* v, const subre* t, const RegDfa* d) {
  RegKeptDfas* k = v->keptnodes;
  if (!v->useshapes || k == nullptr || k->shapes == nullptr || t->retry <= 0 ||
      t->retry >= k->nnodes || k->nodes[t->retry] != d)
    return nullptr;
  return shapeof(v, &k->shapes[t->retry], t->cnfa, d);
}

const RegNodeShape* treeshape(RegExecutor* v, const RegDfa* d) {
  RegKeptDfas* k = v->keptnodes;
  if (!v->useshapes || k == nullptr || k->tree != d) return nullptr;
  if (k->treeshape == nullptr) {
    k->treeshape = static_cast<RegNodeShape*>(std::calloc(1, sizeof(RegNodeShape)));
    if (k->treeshape == nullptr) return nullptr; // only slower
  }
  return shapeof(v, k->treeshape, *d->cnfa, d);
}

} // namespace qd::kyt::internal
