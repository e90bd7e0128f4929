// qd_regcomp: the compiler's pipeline.
//
//   prefix (directors, embedded options) -> parse into the main automaton
//   and the subexpression tree -> fix the tree -> one compact automaton per
//   tree node (in long patterns left for their first use, lazy_nodes.cpp)
//   and per lookahead constraint -> optimise the main automaton (also the
//   automaton of the nodes equivalent to all of it, such as the root of a
//   pattern without groups) into the preliminary-search automaton ->
//   package the program.
//
// The compiler keeps one error code, and the first error recorded wins.
// Whatever stage fails, everything made so far is released here: the
// scaffolding (main automaton, character vector, capture list, nodes) and
// the program, which leaves the caller's record empty.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "regex/charvec.h"
#include "regex/colormap.h"
#include "regex/lazy_nodes.h"
#include "regex/lexer.h"
#include "regex/nfa.h"
#include "regex/parser.h"
#include "regex/program_free.h"
#include "regex/segment_keys.h"
#include "regex/subre_tree.h"

using namespace qd::vxpcore::internal;

namespace {

// Releases what only the compilation needed.
void release_scaffolding(RegCompiler* v) {
  freenfa(v->nfa); // before the map: it empties the map's colour chains
  v->nfa = nullptr;
  freecvec(v->cv);
  v->cv = nullptr;
  if (v->subs != v->sub10) std::free(v->subs);
  v->subs = nullptr;
}

int fail(RegCompiler* v, RegProgram* g) {
  release_scaffolding(v);
  if (g != nullptr) {
    // Nodes go by the compilation's chain, which holds them all wherever
    // parsing stopped; lookahead entries are released with the program.
    subre_release_all(v);
    g->tree = nullptr;
    g->lookaheads = v->lacons;
    g->nlookaheads = v->nlacons;
  }
  rfree(v->re);
  v->re->re_sig = 0;
  v->re->re_prog = nullptr;
  v->re->re_ops = nullptr;
  return v->err;
}

void trace_heading(FILE* trace, const char* heading) {
  if (trace == nullptr) return;
  std::fputs(heading, trace);
  std::fflush(trace);
}

} // namespace

namespace {

// Everything after the argument checks; `g` is set as soon as the program
// exists, so that the caller can release it whatever happens.
int compile(RegCompiler* v, RegProgram*& g) {
  regex_t* re = v->re;
  g = static_cast<RegProgram*>(std::calloc(1, sizeof(RegProgram)));
  if (g == nullptr) {
    seterr(v, REG_ESPACE);
    return fail(v, nullptr);
  }
  re->re_prog = g;
  initcm(v, &g->cmap);
  v->cm = &g->cmap;
  v->nfa = newnfa(v, v->cm, nullptr);
  if (v->nfa == nullptr) return fail(v, g);
  v->cv = newcvec(100, 20);
  if (v->cv == nullptr) {
    seterr(v, REG_ESPACE);
    return fail(v, g);
  }
  FILE* trace = (v->cflags & REG_TRACE) ? stdout : nullptr;

  lexstart(v);
  if (v->err) return fail(v, g);
  if (v->cflags & REG_NEWLINE) {
    // Newline gets a colour of its own for '.', [^...] and the anchors.
    v->nlcolor = subcolor(v->cm, '\n');
    okcolors(v->nfa, v->cm);
  }
  v->tree = parse(v, TOK_EOS, PARSE_PLAIN, v->nfa->init, v->nfa->final);
  if (v->err) return fail(v, g);
  specialcolors(v->nfa);
  if (v->err) return fail(v, g);

  if (trace != nullptr) {
    trace_heading(trace, "\n\n\n========= RAW ==========\n");
    dumptree(v->tree, trace);
    std::fflush(trace);
  }
  fixtree(v);
  if (v->err) return fail(v, g);
  if (trace != nullptr) {
    trace_heading(trace, "\n\n\n========= TREE FIXED ==========\n");
    dumptree(v->tree, trace);
    std::fflush(trace);
  }

  std::vector<subre*> waiting;    // nodes equivalent to the whole main automaton
  std::vector<WaitingNode> later; // nodes built on first use (not when tracing)
  {
    SegmentKeys keys(v->nfa);
    re->re_props |=
        nfatree(v, v->tree, keys, &waiting,
                trace == nullptr && lazynodes() != LazyNodes::Never ? &later : nullptr, trace);
  }
  if (v->err) return fail(v, g);
  for (int i = 1; i < v->nlacons && !v->err; i++) {
    if (trace != nullptr) std::fprintf(trace, "\n\n\n========= LA%d ==========\n", i);
    nfanode(v, &v->lacons[i], trace);
  }
  if (v->err) return fail(v, g);
  // Before the main automaton is optimised: the waiting nodes are built from
  // a copy of it as it stands. When the copy would cost more than building
  // them, or there is no memory for it, they are built now.
  if (!later.empty() && !makelazy(v, g, later)) {
    for (auto& [t, from] : later) {
      if (v->err) break;
      if (t->pending == 0) continue; // built for the root, whose twin it is
      if (t == from)
        nfanode(v, t, nullptr);
      else
        sharecnfa(v, from->cnfa, &t->cnfa);
      t->pending = 0;
    }
    if (v->err) return fail(v, g);
  }
  if (static_cast<unsigned char>(v->tree->flags) & SR_SHORTER) re->re_props |= REG_INFO_SHORTEST;

  trace_heading(trace, "\n\n\n========= SEARCH ==========\n");
  long bits = optimize(v->nfa, trace);
  // The optimised main automaton is what those nodes would have been built
  // into, before the search loop is added.
  if (!waiting.empty()) {
    compact(v->nfa, &waiting[0]->cnfa);
    for (size_t i = 1; i < waiting.size(); i++) sharecnfa(v, waiting[0]->cnfa, &waiting[i]->cnfa);
    if (waiting.back() == v->tree) re->re_props |= bits;
  }
  if (v->err) return fail(v, g);
  // An automaton the search loop left as it was compacts as before.
  if (makesearch(v->nfa) || waiting.empty())
    compact(v->nfa, &g->search);
  else
    sharecnfa(v, waiting[0]->cnfa, &g->search);
  if (v->err) return fail(v, g);
  if (trace != nullptr) std::fflush(trace);

  re->re_nsub = size_t(v->nsubexp);
  g->magic = REG_PROGRAM_MAGIC;
  g->cflags = v->cflags;
  g->info = re->re_props;
  g->nsub = re->re_nsub;
  g->tree = v->tree;
  g->ntree = v->ntree;
  g->compare = (v->cflags & REG_ICASE) ? casecmp : cmp;
  g->lookaheads = v->lacons;
  g->nlookaheads = v->nlacons;
  release_scaffolding(v);
  return REG_OKAY;
}

} // namespace

int qd_regcomp(regex_t* re, const unsigned short* pattern, size_t length, int flags) {
  constexpr int kNotWithLiteral = REG_ARE | REG_FREEFORM | REG_NEWLINE; // 0x00E3
  if (re == nullptr || pattern == nullptr) return REG_INVARG;
  if ((flags & REG_LITERAL) && (flags & kNotWithLiteral)) return REG_INVARG;
  if ((flags & REG_AREFEATURES) && !(flags & REG_EXTENDED)) return REG_INVARG;

  RegCompiler compiler;
  RegCompiler* v = &compiler;
  v->re = re;
  v->cflags = flags;
  v->pos = pattern;
  v->end = pattern + length;
  v->subs = v->sub10;
  v->nsubs = sizeof(v->sub10) / sizeof(v->sub10[0]);
  re->re_sig = REG_SIG_COMPILED;
  re->re_nsub = 0;
  re->re_props = 0;
  re->re_unitsize = 2;
  re->re_ops = &functions;
  re->re_prog = nullptr;

  // The stages report running out of memory as REG_ESPACE; the standard
  // containers some of them use throw instead, which must not escape.
  RegProgram* g = nullptr;
  try {
    return compile(v, g);
  } catch (const std::bad_alloc&) {
    seterr(v, REG_ESPACE);
    return fail(v, g);
  }
}
