// The two scans of the lazy DFA: the longest and the shortest match from a
// fixed start.
//
// The compiled automata read one character more on each side of a match:
// their start state consumes the character before the match (or the
// beginning-of-text colour) and their final state is entered on the
// character after it (or the end-of-text colour). So a scan first steps on
// the character before its start, and entering a success set on the
// character at position p means that a match ends at p. Each set remembers
// where the scan last entered it (its last-seen position), so the latest
// success set gives the longest match without backing up over the text.
//
// `shortest` also reports the cold start: the latest position at which the
// automaton was in a no-progress set (nothing but the start and the states it
// enters directly), before which no match can have begun.
#include "regex/executor.h"

namespace qd::kyt::internal {

namespace {

bool later(const chr* a, const chr* b) { return a != nullptr && (b == nullptr || a > b); }

RegColor bos(const RegExecutor* v, const RegDfa* d) {
  return d->cnfa->bos[(v->eflags & REG_NOTBOL) ? 0 : 1];
}

RegColor eos(const RegExecutor* v, const RegDfa* d) {
  return d->cnfa->eos[(v->eflags & REG_NOTEOL) ? 0 : 1];
}

RegColor colorof(const RegDfa* d, chr c) { return reg_getcolor(d->cm, c); }

// The start set after stepping on the character before `start`.
RegStateSet* startscan(RegExecutor* v, RegDfa* d, const chr* start) {
  RegStateSet* css = initialize(v, d, start);
  const RegColor co = (start == v->start) ? bos(v, d) : colorof(d, start[-1]);
  RegStateSet* ss = co >= 0 && co < d->ncolors ? css->outs[co] : nullptr;
  if (ss == nullptr || ss == &deadset) ss = miss(v, d, css, co, start, start);
  if (ss != nullptr) ss->lastseen = start;
  return ss;
}

// The work of a scan that stepped from start to cp: its start step and one
// step per character, each at the automaton's step cost.
void spendscan(RegExecutor* v, const RegDfa* d, const chr* start, const chr* cp) {
  const uint64_t steps = static_cast<uint64_t>(cp - start);
  spend(v, (steps + 1) * d->stepcost);
}

// The colour of a unit: from the program's colour map, or from the flat
// table of a program that has one (regexec.cpp), one load instead of two.
struct MapColors {
  const RegColorMap* cm;
  RegColor operator()(chr c) const { return reg_getcolor(cm, c); }
};
struct FlatColors {
  const uint8_t* flat;
  RegColor operator()(chr c) const { return flat[c]; }
};

// The steps of `longest` from *cssp at start: where they stop, with the set
// they stand in and the latest success in *postp.
template <class Colors>
const chr* longloop(RegExecutor* v, RegDfa* d, RegStateSet** cssp, const chr* start,
                    const chr* realstop, const chr** postp, Colors colour) {
  RegStateSet* css = *cssp;
  const chr* post = *postp;
  const chr* cp = start;
  while (cp < realstop) {
    const RegColor co = colour(*cp);
    RegStateSet* ss = outsof(css)[co];
    if (ss == nullptr) {
      ss = miss(v, d, css, co, cp + 1, start); // never the dead end
      if (ss == nullptr) break;
    }
    if (ss->flags & (SS_POSTSTATE | SS_DEAD)) {
      if (ss->flags & SS_DEAD) break; // a cached dead end: miss would answer null
      post = cp + 1;
    }
    cp++;
    ss->lastseen = cp;
    css = ss;
  }
  *cssp = css;
  *postp = post;
  return cp;
}

// The steps of `shortest` from *cssp at start: where they stop, with the
// set they stand in, the last one entered (null when none was reached) and
// in *noprp the latest entry into a no-progress set (the start set's, at
// start, to begin with).
template <bool Analyse, class Colors>
const chr* shortloop(RegExecutor* v, RegDfa* d, RegStateSet** cssp, RegStateSet** ssp,
                     const chr** noprp, const chr* start, const chr* realmin, const chr* realmax,
                     Colors colour) {
  RegStateSet* css = *cssp;
  RegStateSet* ss = *ssp;
  const chr* cp = start;
  const chr* nopr = start;
  // The idle set while the skip is usable, and whether it is still to be
  // analysed: both change in analyseidle, and the skip also ends when a miss
  // replaces an idle set that was not pinned.
  const RegStateSet* idle = d->skip == 1 ? d->idle : nullptr;
  bool analyse = Analyse;
  while (cp < realmax) {
    if (css == idle && !isexit(d, *cp)) {
      // Every unit but the exits loops on the idle set: step over them at
      // once (the next unit is looked at first, since exits are often near).
      cp = findexit(d, cp + 1, realmax);
      css->lastseen = cp;
      if (css->flags & SS_NOPROGRESS) nopr = cp;
      continue;
    }
    const RegColor co = colour(*cp);
    ss = outsof(css)[co];
    if (ss == nullptr) {
      ss = miss(v, d, css, co, cp + 1, start); // never the dead end
      if (ss == nullptr) break;
      idle = d->skip == 1 ? d->idle : nullptr; // the miss may have replaced it
    }
    const int flags = ss->flags;
    if (flags & SS_DEAD) {
      ss = nullptr; // a cached dead end: miss would answer null at once
      break;
    }
    cp++;
    ss->lastseen = cp;
    if (Analyse && ss == css && analyse) {
      analyseidle(v, d, css, cp, start);
      idle = d->skip == 1 ? d->idle : nullptr;
      analyse = false;
    }
    css = ss;
    if (flags & (SS_POSTSTATE | SS_NOPROGRESS)) {
      if (flags & SS_NOPROGRESS) nopr = cp;
      if ((flags & SS_POSTSTATE) && cp >= realmin) break;
    }
  }
  *cssp = css;
  *ssp = ss;
  *noprp = nopr;
  return cp;
}

} // namespace

const chr* longest(RegExecutor* v, RegDfa* d, const chr* start, const chr* stop, bool* hitstopp) {
  const chr* realstop = (stop == v->stop) ? stop : stop + 1;
  if (hitstopp != nullptr) *hitstopp = false;

  RegStateSet* css = startscan(v, d, start);
  if (css == nullptr) return nullptr;
  // The latest entry into a success set marks the end of the longest match
  // (the latest last-seen position of the success sets, those replaced
  // during the scan included, without a pass over the cache).
  const chr* post = (css->flags & SS_POSTSTATE) ? start : nullptr;
  const chr* cp = d->flat != nullptr
                      ? longloop(v, d, &css, start, realstop, &post, FlatColors{d->flat})
                      : longloop(v, d, &css, start, realstop, &post, MapColors{d->cm});
  spendscan(v, d, start, cp);

  // At the end of the text the end-of-text colour may complete a match.
  if (cp == v->stop && stop == v->stop) {
    if (hitstopp != nullptr) *hitstopp = true;
    RegStateSet* ss = miss(v, d, css, eos(v, d), cp, start);
    if (ss != nullptr && (ss->flags & SS_POSTSTATE)) return cp;
    if (ss != nullptr) ss->lastseen = cp;
  }
  return post != nullptr ? post - 1 : nullptr;
}

const chr* shortest(RegExecutor* v, RegDfa* d, const chr* start, const chr* min, const chr* max,
                    const chr** coldp, bool* hitstopp) {
  const chr* realmin = (min == v->stop) ? min : min + 1;
  const chr* realmax = (max == v->stop) ? max : max + 1;
  if (hitstopp != nullptr) *hitstopp = false;

  RegStateSet* css = startscan(v, d, start);
  if (css == nullptr) return nullptr;
  RegStateSet* ss = css;
  const chr* nopr = start;
  const chr* cp;
  if (d->skip == 0 && d->calls >= 8) // the idle set is still to be analysed
    cp = shortloop<true>(v, d, &css, &ss, &nopr, start, realmin, realmax, MapColors{d->cm});
  else if (d->flat != nullptr)
    cp = shortloop<false>(v, d, &css, &ss, &nopr, start, realmin, realmax, FlatColors{d->flat});
  else
    cp = shortloop<false>(v, d, &css, &ss, &nopr, start, realmin, realmax, MapColors{d->cm});
  spendscan(v, d, start, cp);
  if (ss == nullptr) return nullptr;

  if (coldp != nullptr) {
    // The latest entry into a no-progress set, those replaced during the
    // scan included (without a pass over the cache).
    *coldp = later(d->lastnopr, nopr) ? d->lastnopr : nopr;
  }

  if ((ss->flags & SS_POSTSTATE) && cp > min) return cp - 1;
  if (cp == v->stop && max == v->stop) {
    // The match may end at the end of the text.
    ss = miss(v, d, css, eos(v, d), cp, start);
    if ((ss == nullptr || !(ss->flags & SS_POSTSTATE)) && hitstopp != nullptr) *hitstopp = true;
  }
  if (ss == nullptr || !(ss->flags & SS_POSTSTATE)) return nullptr;
  return cp;
}

} // namespace qd::kyt::internal
