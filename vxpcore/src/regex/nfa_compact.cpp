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
// over equivalent segments (segment_keys.h) share one build.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "regex/colormap.h"
#include "regex/nfa.h"
#include "regex/subre_tree.h"

namespace qd_regex {

namespace {

// The state and arc arrays of a compact automaton; false, with REG_ESPACE
// recorded and nothing held, when memory runs out.
bool allocate(RegCompiler* v, size_t nstates, size_t narcs, RegCompactArc*** states,
              RegCompactArc** arcs) {
  *states = static_cast<RegCompactArc**>(std::malloc(nstates * sizeof(RegCompactArc*)));
  *arcs = static_cast<RegCompactArc*>(std::malloc(narcs * sizeof(RegCompactArc)));
  if (*states != nullptr && *arcs != nullptr) return true;
  std::free(*states);
  std::free(*arcs);
  *states = nullptr;
  *arcs = nullptr;
  seterr(v, REG_ESPACE);
  return false;
}

} // namespace

void freecnfa(RegCompactNfa* cnfa) {
  std::free(cnfa->states);
  std::free(cnfa->arcs);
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
  for (const RegState* s = nfa->states; s != nullptr && !v->err; s = s->next) {
    if (s->no < 0 || size_t(s->no) >= nstates) {
      seterr(v, REG_ASSERT); // cleanup numbers the states densely
      break;
    }
    states[s->no] = ca;
    *ca++ = RegCompactArc{0, 0};
    RegCompactArc* first = ca;
    for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) {
      switch (a->type) {
      case ARC_PLAIN:
        *ca++ = RegCompactArc{static_cast<RegColor>(a->co), a->to->no};
        break;
      case ARC_LACON:
        if (ncolors + a->co > MAX_COLOR) {
          seterr(v, REG_ESPACE); // the reference colour would not fit 16 bits
          break;
        }
        *ca++ = RegCompactArc{static_cast<RegColor>(ncolors + a->co), a->to->no};
        flags |= 0x1;
        break;
      default:
        seterr(v, REG_ASSERT); // optimize leaves no other kind
        break;
      }
    }
    if (ca - first > 1) {
      std::sort(first, ca, [](const RegCompactArc& x, const RegCompactArc& y) {
        return x.co != y.co ? x.co < y.co : x.to < y.to;
      });
    }
    *ca++ = RegCompactArc{-1, 0};
  }
  if (v->err) {
    std::free(states);
    std::free(arcs);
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

void copycnfa(RegCompiler* v, const RegCompactNfa& from, RegCompactNfa* to) {
  if (v->err || from.nstates == 0) return;
  // The lists lie one after the other; the last one ends the array.
  const RegCompactArc* last = from.states[0];
  for (int i = 1; i < from.nstates; i++) {
    if (from.states[i] > last) last = from.states[i];
  }
  const RegCompactArc* end = last + 1;
  while (end->co != -1) end++;
  size_t narcs = size_t(end + 1 - from.arcs);
  size_t nstates = size_t(from.nstates);
  RegCompactArc** states = nullptr;
  RegCompactArc* arcs = nullptr;
  if (!allocate(v, nstates, narcs, &states, &arcs)) return;
  std::copy(from.arcs, from.arcs + narcs, arcs);
  for (int i = 0; i < from.nstates; i++) states[i] = arcs + (from.states[i] - from.arcs);
  *to = from;
  to->states = states;
  to->arcs = arcs;
}

// Children before their parent, without recursion. A node whose segment is
// equivalent to one already built gets a copy of that node's automaton; one
// equivalent to the whole main automaton waits for it (see compile).
long nfatree(RegCompiler* v, subre* root, SegmentKeys& keys, std::vector<subre*>* waiting,
             FILE* trace) {
  if (root == nullptr) return 0;
  struct Built {
    const subre* node;
    long bits;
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
      if (trace != nullptr) {
        std::fprintf(trace, "\n\n\n========= TREE NODE %s ==========\nsame as node %s\n",
                     subre_id(t).c_str(), subre_id(same->second.node).c_str());
      }
      copycnfa(v, same->second.node->cnfa, &t->cnfa);
      bits = same->second.bits;
    } else if (keyed && key == main) {
      if (trace != nullptr) {
        std::fprintf(trace, "\n\n\n========= TREE NODE %s ==========\nsame as SEARCH before its "
                            "search loop\n", subre_id(t).c_str());
      }
      waiting->push_back(t);
      bits = 0; // the caller takes the main automaton's
    } else {
      bits = nfanode(v, t, trace);
      if (keyed) built.emplace(key, Built{t, bits});
    }
  }
  return bits; // the root's, which comes last
}

} // namespace qd_regex
