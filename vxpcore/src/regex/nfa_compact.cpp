// Compaction: an optimised automaton becomes the RegCompactNfa the matcher
// runs, two arrays with no pointers between states.
//
// Each state's list is a flag element (1 marks a no-progress state: pre and
// the states entered directly from it), the state's arcs sorted by colour
// and then by target, and a terminator. A lookahead-reference arc is stored
// with colour ncolors + entry index, which must still fit 16 bits.
//
// Also here: the automata of the subexpression tree. Every node's segment
// is copied out of the main automaton into an automaton of its own, which
// shares the colour map, is optimised and compacted into the node; nodes
// over equivalent segments (segment_keys.h) share one build. Most nodes are
// built only on their first use (lazy_nodes.cpp), from a copy of the main
// automaton, by the same nfanode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "regex/arc_sort.h"
#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/subre_tree.h"

namespace qd::vxpcore::internal {

namespace {

// The two arrays of a compact automaton live in one block behind a count
// of the automata holding them. Equivalent automata of one program (tree
// nodes over equivalent segments, the search automaton when its search
// loop changed nothing) share one block instead of copies; the matcher
// only reads the arrays, and the last holder released frees the block.
struct Holders {
  size_t count;
};
static_assert(sizeof(Holders) % alignof(RegCompactArc*) == 0, "the state array follows the count");

Holders* holders_of(RegCompactArc** states) {
  return reinterpret_cast<Holders*>(reinterpret_cast<char*>(states) - sizeof(Holders));
}

// The state and arc arrays of a compact automaton, with one holder; false,
// with REG_ESPACE recorded and nothing held, when memory runs out.
bool allocate(RegCompiler* v, size_t nstates, size_t narcs, RegCompactArc*** states,
              RegCompactArc** arcs) {
  void* block = std::malloc(sizeof(Holders) + nstates * sizeof(RegCompactArc*) +
                            narcs * sizeof(RegCompactArc));
  if (block == nullptr) {
    *states = nullptr;
    *arcs = nullptr;
    seterr(v, REG_ESPACE);
    return false;
  }
  static_cast<Holders*>(block)->count = 1;
  *states = reinterpret_cast<RegCompactArc**>(static_cast<char*>(block) + sizeof(Holders));
  *arcs = reinterpret_cast<RegCompactArc*>(*states + nstates);
  return true;
}

// Undoes allocate after a failure part-way through.
void release(RegCompactArc** states) { std::free(holders_of(states)); }

// Stores one list element as a single word (its padding zero).
static_assert(sizeof(RegCompactArc) == 8 && offsetof(RegCompactArc, to) == 4, "element layout");
inline void put(RegCompactArc* at, int co, int to) {
  const uint64_t word = uint64_t(uint16_t(co)) | (uint64_t(uint32_t(to)) << 32);
  std::memcpy(at, &word, sizeof word);
}

// The element colour of an arc that is not a plain one: a lookahead
// reference's ncolors + index, which must fit 16 bits. Any other kind is
// an error (optimize leaves none). Errors go to *err unless one is there.
[[gnu::cold]] [[gnu::noinline]] int lacon_colour(int type, int co, int ncolors, int* flags,
                                                 int* err) {
  int code = 0;
  if (type != ARC_LACON)
    code = REG_ASSERT;
  else if (ncolors + co > MAX_COLOR)
    code = REG_ESPACE;
  if (code != 0) {
    if (*err == 0) *err = code;
    return 0;
  }
  *flags |= 0x1;
  return ncolors + co;
}

} // namespace

void freecnfa(RegCompactNfa* cnfa) {
  if (cnfa->states != nullptr) {
    Holders* holders = holders_of(cnfa->states);
    if (--holders->count == 0) std::free(holders);
  }
  cnfa->states = nullptr;
  cnfa->arcs = nullptr;
  cnfa->nstates = 0;
}

void compact(RegNfa* nfa, RegCompactNfa* cnfa) {
  RegCompiler* v = nfa->v;
  if (v->err) return;
  // Every live arc is some state's out-arc; each list adds a flag element
  // and a terminator.
  size_t nstates = size_t(nfa->nlive);
  size_t narcs = size_t(arcs_in(nfa)) + 2 * nstates;
  if (nstates > size_t(REG_MAX_STATES)) {
    seterr(v, REG_ESPACE);
    return;
  }
  int ncolors = maxcolor(nfa->cm) + 1;
  RegCompactArc** states = nullptr;
  RegCompactArc* arcs = nullptr;
  if (!allocate(v, nstates, narcs, &states, &arcs)) return;
  int flags = 0;
  RegCompactArc* ca = arcs;
  ArcSorter sorter;
  // Values are read into locals before the stores: an arc element's int
  // could otherwise be the state number read next. After an error in an
  // arc the walk goes on (the arrays have room for every arc) and the
  // first error is reported at the end.
  int err = 0;
  for (const RegState* s = nfa->states; s != nullptr; s = s->next) {
    const size_t no = size_t(s->no);
    if (no >= nstates) {              // also a negative number
      if (err == 0) err = REG_ASSERT; // cleanup numbers the states densely
      break;
    }
    states[no] = ca;
    put(ca, 0, 0);
    const RegArc* only = s->outs;
    if (only != nullptr && only->outchain == nullptr && only->type == ARC_PLAIN) {
      // Most states have one plain out-arc: no loop and nothing to sort.
      put(ca + 1, only->co, only->to->no);
      put(ca + 2, -1, 0);
      ca += 3;
      continue;
    }
    RegCompactArc* const first = ca + 1;
    RegCompactArc* out = first;
    for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
      const int type = a->type;
      int co = a->co;
      const int to = a->to->no;
      if (type != ARC_PLAIN) co = lacon_colour(type, co, ncolors, &flags, &err);
      put(out++, co, to);
    }
    if (out - first == 2) {
      // Two arcs, as under case folding: one comparison.
      if (first[1].co < first[0].co || (first[1].co == first[0].co && first[1].to < first[0].to)) {
        std::swap(first[0], first[1]);
      }
    } else if (out - first > 2) {
      sorter.sort(first, out);
    }
    put(out, -1, 0);
    ca = out + 1;
  }
  if (err != 0) {
    seterr(v, err);
    release(states);
    return;
  }
  states[nfa->pre->no]->co = 1;
  for (const RegArc* a = nfa->pre->outs; a != nullptr; a = a->outchain) states[a->to->no]->co = 1;
  cnfa->nstates = int(nstates);
  cnfa->ncolors = ncolors;
  cnfa->flags = flags;
  cnfa->pre = nfa->pre->no;
  cnfa->post = nfa->post->no;
  for (int i = 0; i < 2; i++) {
    cnfa->bos[i] = nfa->bos[i];
    cnfa->eos[i] = nfa->eos[i];
  }
  cnfa->states = states;
  cnfa->arcs = arcs;
}

long nfanode(RegCompiler* v, subre* t, FILE* trace) {
  if (trace != nullptr) {
    std::fprintf(trace, "\n\n\n========= TREE NODE %s ==========\n", subre_id(t).c_str());
  }
  RegNfa* nfa = newnfa(v, v->cm, v->nfa);
  if (nfa == nullptr) return 0;
  long bits = 0;
  dupnfa(nfa, t->begin, t->end, nfa->init, nfa->final);
  if (!v->err) {
    specialcolors(nfa);
    bits = optimize(nfa, trace);
  }
  compact(nfa, &t->cnfa);
  freenfa(nfa);
  return bits;
}

void sharecnfa(RegCompiler* v, const RegCompactNfa& from, RegCompactNfa* to) {
  if (v->err || from.nstates == 0) return;
  holders_of(from.states)->count++;
  *to = from;
}

// Children before their parent, without recursion. A node whose segment is
// equivalent to one already built shares that node's automaton; one
// equivalent to the whole main automaton waits for it (see compile). With
// `later`, every other node but the root is left for its first use
// (lazy_nodes.h) and listed there, with the node it will share with.
long nfatree(RegCompiler* v, subre* root, SegmentKeys& keys, std::vector<subre*>* waiting,
             std::vector<std::pair<subre*, subre*>>* later, FILE* trace) {
  if (root == nullptr) return 0;
  struct Built {
    subre* node;
    long bits; // the root's bits only when the node was built now
  };
  std::map<SegmentKey, Built> built;
  const SegmentKey main = keys.main_key();
  long bits = 0;
  std::vector<std::pair<subre*, bool>> stack{{root, false}};
  while (!stack.empty() && !v->err) {
    auto [t, expanded] = stack.back();
    if (!expanded) {
      stack.back().second = true;
      if (t->right != nullptr) stack.push_back({t->right, false});
      if (t->left != nullptr) stack.push_back({t->left, false});
      continue;
    }
    stack.pop_back();
    SegmentKey key = keys.key(t->begin, t->end);
    bool keyed = key.first != nullptr;
    auto same = keyed ? built.find(key) : built.end();
    if (same != built.end()) {
      subre* from = same->second.node;
      if (from->pending && t == root) {
        // The root's automaton (and bits) are needed now.
        same->second.bits = nfanode(v, from, trace);
        from->pending = 0;
      }
      if (trace != nullptr) {
        std::fprintf(trace, "\n\n\n========= TREE NODE %s ==========\nsame as node %s\n",
                     subre_id(t).c_str(), subre_id(from).c_str());
      }
      if (from->pending) {
        t->pending = 1;
        later->emplace_back(t, from);
      } else {
        sharecnfa(v, from->cnfa, &t->cnfa);
      }
      bits = same->second.bits;
    } else if (keyed && key == main) {
      if (trace != nullptr) {
        std::fprintf(trace,
                     "\n\n\n========= TREE NODE %s ==========\nsame as SEARCH before its "
                     "search loop\n",
                     subre_id(t).c_str());
      }
      waiting->push_back(t);
      bits = 0; // the caller takes the main automaton's
    } else if (later != nullptr && t != root) {
      t->pending = 1;
      later->emplace_back(t, t);
      bits = 0;
      if (keyed) built.emplace(key, Built{t, 0});
    } else {
      bits = nfanode(v, t, trace);
      if (keyed) built.emplace(key, Built{t, bits});
    }
  }
  return bits; // the root's, which comes last
}

} // namespace qd::vxpcore::internal
