// The skip of the search DFA that a program keeps.
//
// The search automaton begins with an any-length prefix, so between matches
// its DFA sits in one set (the idle set) that nearly every unit leads back
// to. When exactly one unit leads out of it (a pattern that begins with a
// literal), the scan can look for that unit with a vector search instead of
// stepping through the idle set one unit at a time. Stepping would only have
// set the idle set's last-seen position to each next position, so the skip
// sets it to where it stops, and spends the same work: the scan's answer and
// its cold start are those of the steps.
//
// The analysis runs once per kept DFA, after a few calls (so that programs
// matched once do not pay for it), at a set that a unit has just led back to
// itself. It builds the set's transition on every colour a unit can have;
// the set qualifies when it is not a success set, exactly one of those
// transitions leaves it and that colour belongs to one unit only, and every
// other transition is cached (none depended on a lookahead). The set is then
// pinned so that it is never replaced; a cache too small to spare it is not
// analysed.
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "regex/executor.h"

namespace qd::kyt::internal {

void analyseidle(RegExecutor* v, RegDfa* d, RegStateSet* css, const chr* cp, const chr* start) {
  d->skip = -1;
  if (d->nssets < 12 || (css->flags & (SS_POSTSTATE | SS_STARTER))) return;
  const RegColorMap* cm = d->cm;
  // Units per colour (2 standing for "more than one") and the one unit.
  std::vector<int> count(static_cast<size_t>(d->ncolors), 0);
  std::vector<chr> unit(static_cast<size_t>(d->ncolors), 0);
  for (unsigned hi = 0; hi < 256; hi++) {
    const RegColor* block = cm->tree[hi];
    if (block == cm->fill && cm->fill[0] == cm->fill[255]) {
      const RegColor c = cm->fill[0];
      if (c < 0 || c >= d->ncolors) return;
      count[static_cast<size_t>(c)] = 2;
      continue;
    }
    for (unsigned lo = 0; lo < 256; lo++) {
      const RegColor c = block[lo];
      if (c < 0 || c >= d->ncolors) return;
      int& n = count[static_cast<size_t>(c)];
      if (n == 0) unit[static_cast<size_t>(c)] = static_cast<chr>(hi << 8 | lo);
      if (n < 2) n++;
    }
  }
  int exits = 0;
  RegColor exit = -1;
  for (RegColor c = 0; c < d->ncolors; c++) {
    if (count[static_cast<size_t>(c)] == 0) continue; // no unit has it
    RegStateSet* to = css->outs[c];
    if (to == nullptr) {
      to = miss(v, d, css, c, cp, start);
      if (v->err) return;
    }
    if (to == css && css->outs[c] == css) continue;
    if (++exits > 1) return;
    exit = c;
  }
  if (exits != 1 || count[static_cast<size_t>(exit)] != 1) return;
  css->flags |= SS_LOCKED;
  d->idle = css;
  d->exit = unit[static_cast<size_t>(exit)];
  d->skip = 1;
}

const chr* findunit(const chr* cp, const chr* stop, chr unit) {
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi16(static_cast<short>(unit));
  while (stop - cp >= 8) {
    const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cp));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(got, want)));
    if (hits != 0) return cp + __builtin_ctz(hits) / 2;
    cp += 8;
  }
#endif
  while (cp < stop && *cp != unit) cp++;
  return cp;
}

} // namespace qd::kyt::internal
