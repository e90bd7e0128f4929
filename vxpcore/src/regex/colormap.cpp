// The colour map assigns each of the 65,536 characters one colour, so that
// automata carry colours instead of characters.
//
// Table: a top level of 256 pointers, indexed by the high byte, each to a
// block of 256 colours indexed by the low byte. Uniform blocks are shared:
// the fill block (all colour 0) and each colour's solid block are pointed to
// by any number of top-level entries and never written. A block that must
// change is first copied into a block owned by the map alone (copy on write).
//
// Splitting: while the parser builds one atom, every character the atom
// names moves from its colour co into co's open subcolour, created on first
// need, and the atom's arcs carry the subcolours. Afterwards okcolors
// settles each split: when co kept no characters, its older arcs are simply
// recoloured to the subcolour; otherwise each older arc of co gets a twin of
// the subcolour, so every earlier arc still accepts exactly the characters
// it accepted before. A colour holding one character needs no split. Whole
// uniform blocks move by pointer, without touching their 256 entries.
//
// The compiler lists the colours the current atom split, so settling costs
// nothing for the colours an atom leaves alone: a scan of the whole map
// after every atom made long alternations of words quadratic in the number
// of colours.
//
// Each colour keeps the chain of the main automaton's arcs that carry it;
// that is what lets okcolors find the arcs to recolour or twin.
#include "regex/colormap.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qd::vxpcore::internal {

namespace {

bool is_free(const RegColorDesc& cd) { return (cd.flags & REG_COLOR_FREE) != 0; }
bool is_pseudo(const RegColorDesc& cd) { return (cd.flags & REG_COLOR_PSEUDO) != 0; }

// Whether `from` already has an arc of that kind and colour into `to`.
bool findarc_to(const RegState* from, int kind, RegColor co, const RegState* to) {
  for (const RegArc* a = from->outs; a != nullptr; a = a->outchain) {
    if (a->type == kind && a->co == co && a->to == to) return true;
  }
  return false;
}

// Whether a top-level block is shared (the fill block or a solid block).
bool shared_block(const RegColorMap* cm, const RegColor* block) {
  return block == cm->fill || cm->cd[block[0]].block == block;
}

void freecolor(RegColorMap* cm, RegColor co) {
  if (co == 0) return; // colour 0 always exists
  RegColorDesc& cd = cm->cd[co];
  cd.flags = REG_COLOR_FREE;
  cd.nchrs = 0;
  cd.arcs = nullptr;
  std::free(cd.block);
  cd.block = nullptr;
  if (size_t(co) == cm->max) {
    while (cm->max > 0 && is_free(cm->cd[cm->max])) cm->max--;
    // Colours above the new maximum leave the free chain.
    RegColor* link = &cm->free;
    while (*link != 0) {
      if (size_t(*link) > cm->max)
        *link = cm->cd[*link].sub;
      else
        link = &cm->cd[*link].sub;
    }
  } else {
    cd.sub = cm->free;
    cm->free = co;
  }
}

// The open subcolour of co, created when needed; co itself when it holds a
// single character or is an open subcolour.
RegColor newsub(RegColorMap* cm, RegColor co) {
  RegColor sco = cm->cd[co].sub;
  if (sco != COLORLESS) return sco;
  if (cm->cd[co].nchrs == 1) return co;
  sco = newcolor(cm);
  if (sco == COLORLESS) return COLORLESS;
  cm->v->open_splits.push_back(co);
  cm->cd[co].sub = sco;
  cm->cd[sco].sub = sco;
  return sco;
}

// The block of c's entry, copied first when it is shared; null (with
// REG_ESPACE) when out of memory.
RegColor* own_block(RegColorMap* cm, unsigned short c) {
  RegColor*& block = cm->tree[c >> 8];
  if (shared_block(cm, block)) {
    auto* own = static_cast<RegColor*>(std::malloc(256 * sizeof(RegColor)));
    if (own == nullptr) {
      seterr(cm->v, REG_ESPACE);
      return nullptr;
    }
    std::memcpy(own, block, 256 * sizeof(RegColor));
    block = own;
  }
  return block;
}

// Writes co into c's entry, copying a shared block first.
bool setcolor(RegColorMap* cm, unsigned short c, RegColor co) {
  RegColor* block = own_block(cm, c);
  if (block == nullptr) return false;
  block[c & 0xFF] = co;
  return true;
}

std::atomic<bool> colour_runs_allowed{true};

// Moves a whole block of 256 characters into subcolours, with their arcs.
void subblock(RegCompiler* v, unsigned int first, RegState* left, RegState* right) {
  RegColorMap* cm = v->cm;
  RegColor*& block = cm->tree[first >> 8];
  if (shared_block(cm, block)) {
    RegColor co = block[0];
    RegColor sco = newsub(cm, co);
    if (sco == COLORLESS) return;
    if (sco != co) {
      RegColorDesc& scd = cm->cd[sco];
      if (scd.block == nullptr) {
        scd.block = static_cast<RegColor*>(std::malloc(256 * sizeof(RegColor)));
        if (scd.block == nullptr) {
          seterr(v, REG_ESPACE);
          return;
        }
        for (int i = 0; i < 256; i++) scd.block[i] = sco;
      }
      block = scd.block;
      cm->cd[co].nchrs -= 256;
      scd.nchrs += 256;
    }
    newarc(v->nfa, ARC_PLAIN, sco, left, right);
    return;
  }
  // A block of the map's own: recolour it run by run.
  int i = 0;
  while (i < 256 && !v->err) {
    RegColor co = block[i];
    int j = i;
    while (j < 256 && block[j] == co) j++;
    RegColor sco = newsub(cm, co);
    if (sco == COLORLESS) return;
    newarc(v->nfa, ARC_PLAIN, sco, left, right);
    if (sco != co) {
      for (int k = i; k < j; k++) block[k] = sco;
      cm->cd[co].nchrs -= uint32_t(j - i);
      cm->cd[sco].nchrs += uint32_t(j - i);
    }
    i = j;
  }
}

// Moves the characters first..last of one block into subcolours, a run of
// one colour at a time with one arc per run: the same colours and arcs as
// character by character, without a search for an existing arc per
// character.
void subpart(RegCompiler* v, unsigned int first, unsigned int last, RegState* left,
             RegState* right) {
  RegColorMap* cm = v->cm;
  unsigned int c = first;
  while (c <= last && !v->err) {
    const RegColor* block = cm->tree[c >> 8];
    RegColor co = block[c & 0xFF];
    unsigned int end = c;
    while (end < last && block[(end + 1) & 0xFF] == co) end++;
    RegColor sco = newsub(cm, co);
    if (sco == COLORLESS) return;
    if (sco != co) {
      if (colour_runs_allowed.load(std::memory_order_relaxed)) {
        // The run lies in one block (first..last do): one copy of a shared
        // block, then the entries, as setcolor would leave them one by one.
        RegColor* block = own_block(cm, static_cast<unsigned short>(c));
        if (block == nullptr) return;
        std::fill(block + (c & 0xFF), block + (end & 0xFF) + 1, sco);
      } else {
        for (unsigned int k = c; k <= end; k++) {
          if (!setcolor(cm, static_cast<unsigned short>(k), sco)) return;
        }
      }
      cm->cd[co].nchrs -= end - c + 1;
      cm->cd[sco].nchrs += end - c + 1;
    }
    newarc(v->nfa, ARC_PLAIN, sco, left, right);
    c = end + 1;
  }
}

} // namespace

void set_colour_runs_allowed(bool allowed) {
  colour_runs_allowed.store(allowed, std::memory_order_relaxed);
}

void initcm(RegCompiler* v, RegColorMap* cm) {
  cm->magic = REG_COLORMAP_MAGIC;
  cm->v = v;
  cm->ncds = sizeof(cm->cdspace) / sizeof(cm->cdspace[0]);
  cm->cd = cm->cdspace;
  cm->max = 0;
  cm->free = 0;
  RegColorDesc& cd = cm->cd[0];
  cd.nchrs = 65536;
  cd.sub = COLORLESS;
  cd.arcs = nullptr;
  cd.flags = 0;
  cd.block = cm->fill;
  for (RegColor& entry : cm->fill) entry = 0;
  for (RegColor*& top : cm->tree) top = cm->fill;
}

void freecm(RegColorMap* cm) {
  cm->magic = 0;
  for (RegColor*& block : cm->tree) {
    if (!shared_block(cm, block)) std::free(block);
    block = cm->fill;
  }
  for (size_t co = 1; co <= cm->max; co++) {
    if (!is_free(cm->cd[co])) {
      std::free(cm->cd[co].block);
      cm->cd[co].block = nullptr;
    }
  }
  if (cm->cd != cm->cdspace) std::free(cm->cd);
  cm->cd = cm->cdspace;
  cm->max = 0;
}

RegColor newcolor(RegColorMap* cm) {
  if (cm->v->err) return COLORLESS;
  RegColor co;
  if (cm->free != 0) {
    co = cm->free;
    cm->free = cm->cd[co].sub;
  } else {
    if (cm->max >= size_t(MAX_COLOR)) {
      seterr(cm->v, REG_ESPACE); // colours are 16-bit: the pattern is too big
      return COLORLESS;
    }
    if (cm->max + 1 >= cm->ncds) {
      size_t n = cm->ncds * 2;
      if (n > size_t(MAX_COLOR) + 1) n = size_t(MAX_COLOR) + 1;
      RegColorDesc* grown;
      if (cm->cd == cm->cdspace) {
        grown = static_cast<RegColorDesc*>(std::malloc(n * sizeof(RegColorDesc)));
        if (grown != nullptr) std::memcpy(grown, cm->cdspace, sizeof(cm->cdspace));
      } else {
        grown = static_cast<RegColorDesc*>(std::realloc(cm->cd, n * sizeof(RegColorDesc)));
      }
      if (grown == nullptr) {
        seterr(cm->v, REG_ESPACE);
        return COLORLESS;
      }
      cm->cd = grown;
      cm->ncds = n;
    }
    co = static_cast<RegColor>(++cm->max);
  }
  RegColorDesc& cd = cm->cd[co];
  cd.nchrs = 0;
  cd.sub = COLORLESS;
  cd.arcs = nullptr;
  cd.flags = 0;
  cd.block = nullptr;
  return co;
}

RegColor pseudocolor(RegColorMap* cm) {
  RegColor co = newcolor(cm);
  if (co == COLORLESS) return COLORLESS;
  cm->cd[co].nchrs = 1;
  cm->cd[co].flags = REG_COLOR_PSEUDO;
  return co;
}

RegColor maxcolor(const RegColorMap* cm) { return static_cast<RegColor>(cm->max); }

[[gnu::noinline]] RegColor subcolor_split(RegColorMap* cm, unsigned short c, RegColor co) {
  RegColor sco = newsub(cm, co);
  if (sco == COLORLESS) return COLORLESS;
  if (sco == co) return co;
  if (!setcolor(cm, c, sco)) return COLORLESS;
  cm->cd[co].nchrs--;
  cm->cd[sco].nchrs++;
  return sco;
}

RegColor subcolor(RegColorMap* cm, unsigned short c) { return subcolor_inline(cm, c); }

void subrange(RegCompiler* v, unsigned short from, unsigned short to, RegState* left,
              RegState* right) {
  unsigned int c = from;
  unsigned int last = to;
  unsigned int head = std::min(last, c | 0xFF); // the first block's part
  if ((c & 0xFF) != 0) {
    subpart(v, c, head, left, right);
    c = head + 1;
  }
  for (; c + 255 <= last && !v->err; c += 256) subblock(v, c, left, right);
  if (c <= last && !v->err) subpart(v, c, last, left, right);
}

void settle_splits(RegNfa* nfa, RegColorMap* cm) {
  // In ascending colour order, as a scan of the whole map would meet them.
  std::vector<RegColor>& open = cm->v->open_splits;
  std::sort(open.begin(), open.end());
  for (RegColor co : open) {
    RegColorDesc* cd = &cm->cd[co];
    RegColor sco = cd->sub;
    cm->cd[sco].sub = COLORLESS;
    cd->sub = COLORLESS;
    if (cd->nchrs == 0) {
      // Every character moved: the old arcs now mean the subcolour.
      while (RegArc* a = cd->arcs) {
        if (findarc_to(a->from, a->type, sco, a->to)) {
          freearc(nfa, a); // its twin already exists
          continue;
        }
        uncolorchain(cm, a);
        a->co = sco;
        colorchain(cm, a);
      }
      freecolor(cm, co);
    } else {
      for (RegArc* a = cd->arcs; a != nullptr; a = a->colorchain) {
        newarc(nfa, a->type, sco, a->from, a->to);
      }
    }
  }
  open.clear();
}

void rainbow(RegNfa* nfa, RegColorMap* cm, int kind, RegColor but, RegState* from, RegState* to) {
  for (size_t co = 0; co <= cm->max && !nfa->v->err; co++) {
    const RegColorDesc& cd = cm->cd[co];
    if (is_free(cd) || is_pseudo(cd) || size_t(cd.sub) == co || RegColor(co) == but) continue;
    newarc(nfa, kind, static_cast<RegColor>(co), from, to);
  }
}

void colorcomplement(RegNfa* nfa, RegColorMap* cm, int kind, RegState* of, RegState* from,
                     RegState* to) {
  for (size_t co = 0; co <= cm->max && !nfa->v->err; co++) {
    const RegColorDesc& cd = cm->cd[co];
    if (is_free(cd) || is_pseudo(cd)) continue;
    if (findarc(of, ARC_PLAIN, static_cast<RegColor>(co)) == nullptr) {
      newarc(nfa, kind, static_cast<RegColor>(co), from, to);
    }
  }
}

} // namespace qd::vxpcore::internal
