// The skip of the search DFA that a program keeps.
//
// The search automaton begins with an any-length prefix, so between matches
// its DFA sits in one set (the idle set) that nearly every unit leads back
// to. When the units that lead out of it form a few ranges (a pattern that
// begins with a literal, or with a class of a few ranges such as one
// script's letters), the scan can look for the next such unit with a vector
// search instead of stepping through the idle set one unit at a time.
// Stepping would only have set the idle set's last-seen position to each
// next position, so the skip sets it to where it stops, and spends the same
// work: the scan's answer and its cold start are those of the steps.
//
// The analysis runs once per kept DFA, after a few calls (so that programs
// matched once do not pay for it), at a set that a unit has just led back to
// itself. It builds the set's transition on every colour a unit can have;
// the set qualifies when it is not a success set, at least one of those
// transitions leaves it, every other one is cached (none depended on a
// lookahead), and the units of the colours that leave it form at most
// MAXEXITS ranges (more than one unit only from a set where no match is
// under way). The set is then pinned so that it is never replaced, except in
// a cache too small to spare it (fewer than 12 sets): there the skip ends
// when the set is replaced (getvacant).
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

// Whether the 256 colours of a block are one.
bool uniform(const RegColor* block) {
  for (unsigned lo = 1; lo < 256; lo++)
    if (block[lo] != block[0]) return false;
  return true;
}

} // namespace

void analyseidle(RegExecutor* v, RegDfa* d, RegStateSet* css, const chr* cp, const chr* start) {
  d->skip = -1;
  if (css->flags & (SS_POSTSTATE | SS_STARTER)) return;
  const RegColorMap* cm = d->cm;
  // Which colours some unit has. Most blocks of the map are its one fill
  // block; when that holds one colour, it is looked at once.
  const bool plainfill = uniform(cm->fill);
  std::vector<bool> used(static_cast<size_t>(d->ncolors), false);
  for (unsigned hi = 0; hi < 256; hi++) {
    const RegColor* block = cm->tree[hi];
    for (unsigned lo = 0; lo < (block == cm->fill && plainfill ? 1u : 256u); lo++) {
      const RegColor c = block[lo];
      if (c < 0 || c >= d->ncolors) return;
      used[static_cast<size_t>(c)] = true;
    }
  }
  std::vector<bool> leaves(static_cast<size_t>(d->ncolors), false);
  int exits = 0;
  for (RegColor c = 0; c < d->ncolors; c++) {
    if (!used[static_cast<size_t>(c)]) continue;
    RegStateSet* to = css->outs[c];
    if (to == nullptr) {
      to = miss(v, d, css, c, cp, start);
      if (v->err) return;
    }
    if (to == css && css->outs[c] == css) continue;
    leaves[static_cast<size_t>(c)] = true;
    exits++;
  }
  if (exits == 0) return;
  // The units of the leaving colours, as ranges.
  int n = 0;
  bool inrange = false;
  for (unsigned hi = 0; hi < 256; hi++) {
    const RegColor* block = cm->tree[hi];
    const bool plain = block == cm->fill && plainfill;
    for (unsigned lo = 0; lo < 256; lo++) {
      const bool out = leaves[static_cast<size_t>(block[plain ? 0 : lo])];
      const unsigned u = hi << 8 | lo;
      if (out && !inrange) {
        if (n == MAXEXITS) return;
        d->exitlo[n++] = static_cast<chr>(u);
      }
      inrange = out;
      if (plain) {
        // The block's 256 units are alike: a range goes on, or none begins.
        if (out) d->exitspan[n - 1] = static_cast<chr>((u | 0xFF) - d->exitlo[n - 1]);
        break;
      }
      if (out) d->exitspan[n - 1] = static_cast<chr>(u - d->exitlo[n - 1]);
    }
  }
  // A set left by more than one unit must be one where no match is under
  // way: a set inside a match is left too often for the search to pay.
  if ((n > 1 || d->exitspan[0] > 0) && !(css->flags & SS_NOPROGRESS)) return;
  d->nexits = n;
  if (d->nssets >= 12) css->flags |= SS_LOCKED;
  d->idle = css;
  d->skip = 1;
}

namespace {

// findexit for n ranges, n known at compile time so that the vector loop
// keeps its bounds in registers.
template <int N>
const chr* findin(const RegDfa* d, const chr* cp, const chr* stop) {
#if defined(__SSE2__)
  // A unit c is in range r when (c - lo) minus span, saturated at zero, is zero.
  __m128i lo[N], span[N];
  for (int r = 0; r < N; r++) {
    lo[r] = _mm_set1_epi16(static_cast<short>(d->exitlo[r]));
    span[r] = _mm_set1_epi16(static_cast<short>(d->exitspan[r]));
  }
  const __m128i zero = _mm_setzero_si128();
  while (stop - cp >= 8) {
    const __m128i got = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cp));
    __m128i in = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(got, lo[0]), span[0]), zero);
    for (int r = 1; r < N; r++)
      in = _mm_or_si128(in,
                        _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(got, lo[r]), span[r]), zero));
    const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(in));
    if (hits != 0) return cp + __builtin_ctz(hits) / 2;
    cp += 8;
  }
#endif
  while (cp < stop && !isexit(d, *cp)) cp++;
  return cp;
}

// findexit for one unit.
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

} // namespace

const chr* findexit(const RegDfa* d, const chr* cp, const chr* stop) {
  if (d->nexits == 1 && d->exitspan[0] == 0) return findunit(cp, stop, d->exitlo[0]);
  switch (d->nexits) {
  case 1: return findin<1>(d, cp, stop);
  case 2: return findin<2>(d, cp, stop);
  case 3: return findin<3>(d, cp, stop);
  default: return findin<MAXEXITS>(d, cp, stop);
  }
}

} // namespace qd::kyt::internal
