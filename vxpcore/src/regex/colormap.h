// The colour map of a compilation (see qd_regex_program.h for the record).
#ifndef QD_VXPCORE_REGEX_COLORMAP_H
#define QD_VXPCORE_REGEX_COLORMAP_H

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

constexpr RegColor COLORLESS = -1;
// Highest colour number: colours are 16-bit signed.
constexpr RegColor MAX_COLOR = 32767;

// Every character colour 0, no other colour.
void initcm(RegCompiler* v, RegColorMap* cm);
// Releases the map's blocks and descriptors; the map is invalid afterwards.
void freecm(RegColorMap* cm);

// A new colour with no characters, or COLORLESS (REG_ESPACE when the map is
// out of memory or of colour numbers).
RegColor newcolor(RegColorMap* cm);
// A new colour that stands for no real character (anchors).
RegColor pseudocolor(RegColorMap* cm);
// Highest colour in use.
RegColor maxcolor(const RegColorMap* cm);

// The colour c has in the open split: c moves to its colour's subcolour.
RegColor subcolor(RegColorMap* cm, unsigned short c);
// subcolor's work when c must move to (or open) the subcolour of co, its
// colour now.
RegColor subcolor_split(RegColorMap* cm, unsigned short c, RegColor co);
// subcolor, inline: most characters of a long pattern already have a
// colour to themselves, or already sit in the colour being split off, and
// then nothing changes.
inline RegColor subcolor_inline(RegColorMap* cm, unsigned short c) {
  RegColor co = reg_getcolor(cm, c);
  const RegColorDesc& cd = cm->cd[co];
  if (cd.sub == co || (cd.sub == COLORLESS && cd.nchrs == 1)) return co;
  return subcolor_split(cm, c, co);
}
// Plain arcs left -> right for every character from..to.
// A part of a block moves into a subcolour a run at a time (one copy of a
// shared block, then the entries); tests turn that off to compare it with
// the character-at-a-time form, which must give the very same map.
void subrange(RegCompiler* v, unsigned short from, unsigned short to, RegState* left,
              RegState* right);
void set_colour_runs_allowed(bool allowed);
// Settles the open splits (okcolors' work when there are any).
void settle_splits(RegNfa* nfa, RegColorMap* cm);
// Settles every open split into the automaton (after each atom); most atoms
// split nothing.
inline void okcolors(RegNfa* nfa, RegColorMap* cm) {
  if (!cm->v->open_splits.empty()) settle_splits(nfa, cm);
}

// Colour chains of the main automaton's coloured arcs: an arc joins at the
// head of its colour's chain.
inline void colorchain(RegColorMap* cm, RegArc* a) {
  RegColorDesc& cd = cm->cd[a->co];
  a->colorchain = cd.arcs;
  a->colorchainRev = nullptr;
  if (cd.arcs != nullptr) cd.arcs->colorchainRev = a;
  cd.arcs = a;
}
inline void uncolorchain(RegColorMap* cm, RegArc* a) {
  if (a->colorchainRev != nullptr)
    a->colorchainRev->colorchain = a->colorchain;
  else
    cm->cd[a->co].arcs = a->colorchain;
  if (a->colorchain != nullptr) a->colorchain->colorchainRev = a->colorchainRev;
  a->colorchain = nullptr;
  a->colorchainRev = nullptr;
}

// One arc of `kind` from -> to for every real colour that is not an open
// subcolour, except `but` (COLORLESS for none).
void rainbow(RegNfa* nfa, RegColorMap* cm, int kind, RegColor but, RegState* from, RegState* to);
// One arc of `kind` from -> to for every real colour that `of` has no plain
// out-arc of.
void colorcomplement(RegNfa* nfa, RegColorMap* cm, int kind, RegState* of, RegState* from,
                     RegState* to);

} // namespace qd::vxpcore::internal

#endif
