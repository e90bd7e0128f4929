/*
 * The compiled program behind regex_t::re_prog, as the matcher reads it.
 *
 * The compiler builds it and releases it; the matcher (in another library)
 * runs it. Automata carry colours, not characters: the colour map assigns
 * every 16-bit character one colour, and two characters share a colour when
 * no arc of the pattern tells them apart.
 */
#ifndef QD_REGEX_PROGRAM_H
#define QD_REGEX_PROGRAM_H

#include <cstddef>
#include <cstdint>

#include "qd_regex.h"

/* A colour: 16-bit signed, -1 for none. */
typedef short RegColor;

constexpr int REG_SIG_COMPILED = 0xFED7;  /* regex_t::re_sig */
constexpr int REG_PROGRAM_MAGIC = 0xFED9; /* RegProgram::magic */
constexpr int REG_COLORMAP_MAGIC = 0x876; /* RegColorMap::magic */

struct RegLazyNodes; /* what builds the tree's automata on first use */
struct RegArc;       /* an arc of the working automaton (compile time only) */
struct RegState;     /* a state of the working automaton (compile time only) */
struct RegCompiler;  /* the per-compilation state */

/* One element of a compact automaton's arc lists. */
struct RegCompactArc {
  RegColor co;
  int to;
};

/* An automaton in the form the matcher runs. Each state's list is a flag
 * element (co 1 for a no-progress state, else 0), its arcs sorted by colour
 * then target, and a terminator (co -1). A colour above ncolors names the
 * lookahead entry (colour - ncolors) that must hold there. */
struct RegCompactNfa {
  int nstates;            /* 0: no automaton */
  int ncolors;            /* highest colour in use plus one */
  int flags;              /* 0x1: some arc is a lookahead arc */
  int pre, post;          /* pre-initial and post-final state numbers */
  RegColor bos[2];        /* beginning of string [0] and of line [1] */
  RegColor eos[2];        /* end of string [0] and of line [1] */
  RegCompactArc** states; /* start of each state's list */
  RegCompactArc* arcs;    /* all lists, one after the other */
};

/* One node of the subexpression tree (also a lookahead entry). */
struct subre {
  char op;        /* '=' segment, '|' alternation, '.' concatenation,
                 'b' back-reference, '(' capturing group, '*' iteration
                 (left repeated min..max times; only for a group holding a
                 back-reference, whose automaton is one repetition's) */
  char flags;     /* 0x01 longest, 0x02 shortest, 0x04 mixed below, 0x08 has a
                 capture, 0x10 has a back-reference, 0x40 in use */
  short retry;    /* preorder number, 1 for the root */
  int subno;      /* capture number; lookahead polarity for a lookahead entry */
  short min, max; /* repetition bounds of 'b' and '*'; 256 = unbounded */
  subre* left;
  subre* right;
  RegState* begin;    /* compile time only */
  RegState* end;      /* compile time only */
  RegCompactNfa cnfa; /* read it through reg_nodecnfa: it may not be built yet */
  subre* chain;       /* compile time only */
  int pending;        /* non-zero while cnfa waits for its first use */
};

/* One colour's descriptor. */
struct RegColorDesc {
  uint32_t nchrs;  /* characters of this colour (1 for a pseudo-colour) */
  RegColor sub;    /* open subcolour, -1 none; next free colour when free */
  RegArc* arcs;    /* chain of the working automaton's arcs of this colour */
  int flags;       /* REG_COLOR_FREE, REG_COLOR_PSEUDO */
  RegColor* block; /* solid 256-entry block of this colour, or null */
};

constexpr int REG_COLOR_FREE = 0x1;
constexpr int REG_COLOR_PSEUDO = 0x2;

/* The colour map: the colour of c is tree[c >> 8][c & 0xFF]. A top-level
 * entry points to the fill block (all colour 0), to a colour's solid block
 * (shared, never written) or to a block owned by the map alone. */
struct RegColorMap {
  int magic;
  RegCompiler* v; /* for error reporting while compiling */
  size_t ncds;    /* descriptors allocated */
  size_t max;     /* highest colour in use */
  RegColor free;  /* head of the free-colour chain, 0 when empty */
  RegColorDesc* cd;
  RegColorDesc cdspace[10];
  RegColor* tree[256];
  RegColor fill[256];
};

/* The one lookup the matcher performs on the map. */
inline RegColor reg_getcolor(const RegColorMap* cm, unsigned short c) {
  return cm->tree[c >> 8][c & 0xFF];
}

/* The head of what the matcher keeps with a program between calls: the
 * matcher's own record, released by the function it carries. */
struct RegExecCache {
  void (*release)(RegExecCache* cache);
};

/* The program a compiled regex_t holds. */
struct RegProgram {
  int magic;            /* REG_PROGRAM_MAGIC once packaged */
  int cflags;           /* the flags in force after directors and embedded options */
  long info;            /* copy of re_props */
  size_t nsub;          /* copy of re_nsub */
  subre* tree;          /* root of the subexpression tree */
  RegCompactNfa search; /* automaton of the fast preliminary search */
  int ntree;            /* tree nodes are numbered 1..ntree-1 */
  RegColorMap cmap;
  int (*compare)(const unsigned short* a, const unsigned short* b, size_t n);
  subre* lookaheads; /* entry 0 is never used */
  int nlookaheads;   /* entries including entry 0; 0 without lookaheads */
  /* What the matcher keeps between calls (its automata's built states),
   * null while none is kept or while a call has taken it. Calls take it and
   * give it back with atomic exchanges; the program's release calls its
   * release function. The compiler leaves it null. */
  mutable RegExecCache* exec_cache;
  /* Builds the automata of the tree nodes that the compiler left waiting
   * (subre::pending), or null when none waits. */
  RegLazyNodes* lazy;
};

/* The automaton of node t of program g's tree, built on its first use when
 * the compiler left it waiting; null when it cannot be built (out of memory).
 * Several threads may ask at once: one builds, the others wait for it. */
QD_VXPCORE_EXPORT const RegCompactNfa* reg_buildnode(const RegProgram* g, const subre* t);
inline const RegCompactNfa* reg_nodecnfa(const RegProgram* g, const subre* t) {
  if (__atomic_load_n(&t->pending, __ATOMIC_ACQUIRE) == 0) return &t->cnfa;
  return reg_buildnode(g, t);
}

#endif
