// Tree-node automata built on their first use.
//
// Every node of the subexpression tree gets an automaton built from its
// segment of the main automaton. In a chain of concatenations each node's
// segment reaches to the end of the pattern, so building them all at
// compile time costs time (and memory) quadratic in the chain's length:
// `(a)\1` written 2,000 times took seconds. The matcher needs most of them
// only when it is asked where the groups lie, and even then only those of
// the nodes its dissection reaches. So the compiler builds the root's
// automaton (the matcher always runs it) and those shared with the main
// automaton, and leaves every other node waiting: it keeps a copy of the
// main automaton as the parser left it, and the first call that needs a
// node's automaton builds it from that copy, exactly as the compiler would
// have (the copy keeps every state's out-arcs in their order, which is all
// the segment copy reads), so the automaton and every answer are the same.
//
// Builds run one at a time under the record's lock: they mark the copy's
// states while they walk it. A node's `pending` flag is cleared with a
// release store once its automaton is in place, so that a matcher that
// reads the flag clear (with an acquire load) sees the whole automaton.
#include "regex/lazy_nodes.h"

#include <atomic>
#include <mutex>

#include "regex/nfa.h"
#include "regex/nfa_graph_inline.h"
#include "regex/nfa_memory.h"
#include "regex/subre_tree.h"

struct RegLazyNodes {
  std::mutex lock;
  RegCompiler v;         // the builds' compiler record: the colour map, the copy
  RegNfa* nfa = nullptr; // the copy of the main automaton
  // By retry number: the waiting node and the node whose automaton it gets.
  std::vector<qd::vxpcore::internal::WaitingNode> nodes;
};

namespace qd::vxpcore::internal {

namespace {

std::atomic<LazyNodes> lazy_mode{LazyNodes::WhenItPays};

// A copy of every live state and arc of `main` in `copy`, each state's
// out-arcs in the same order; each state of main points at its copy
// through `tmp` (the caller clears the marks). False when memory runs out.
bool copyall(RegNfa* main, RegNfa* copy) {
  RegCompiler* v = copy->v;
  for (RegState* s = main->states; s != nullptr; s = s->next) {
    RegState* c = newstate(copy);
    if (c == nullptr) return false;
    c->flag = s->flag;
    s->tmp = c;
  }
  for (RegState* s = main->states; s != nullptr && !v->err; s = s->next) {
    // Arcs go to the head of their source's list: add them last first.
    RegArc* last = s->outs;
    while (last != nullptr && last->outchain != nullptr) last = last->outchain;
    for (const RegArc* a = last; a != nullptr && !v->err; a = a->outchainRev) {
      nfa_addarc(copy, a->type, static_cast<RegColor>(a->co), s->tmp, a->to->tmp);
    }
  }
  return v->err == 0;
}

// Whether leaving the nodes waiting costs less than building them now. The
// copy of the main automaton costs about a step per state; building a node
// costs a step per state of its segment and a fixed part (each automaton
// starts with arcs for every colour and goes through every pass). Deep
// nestings of groups, whose nodes all share one small automaton, are built
// at once: copying their long main automaton would cost more. So are the
// nodes of a small pattern, which cost little in all, where the copy would
// hold at least a chunk of memory (16 KB) for as long as the program lives.
// The segments are walked only until their sum passes both bounds.
bool worthwaiting(const RegNfa* main, const std::vector<WaitingNode>& waiting) {
  constexpr long kFixed = 16;
  constexpr long kLittle = 4096; // a fraction of a millisecond of builds
  const long copy = main->nlive > kLittle ? main->nlive : kLittle;
  long build = 0;
  std::vector<unsigned char> seen(size_t(main->nstates), 0);
  std::vector<const RegState*> stack;
  std::vector<const RegState*> touched;
  auto visit = [&](const RegState* s) {
    if (s->no < 0 || size_t(s->no) >= seen.size() || seen[size_t(s->no)]) return;
    seen[size_t(s->no)] = 1;
    touched.push_back(s);
    stack.push_back(s);
  };
  for (const WaitingNode& w : waiting) {
    if (w.first != w.second) continue;
    build += kFixed;
    visit(w.first->begin);
    while (!stack.empty() && build <= copy) {
      const RegState* s = stack.back();
      stack.pop_back();
      build++;
      if (s == w.first->end) continue;
      for (const RegArc* a = s->outs; a != nullptr; a = a->outchain) visit(a->to);
    }
    if (build > copy) return true;
    for (const RegState* s : touched) seen[size_t(s->no)] = 0;
    touched.clear();
  }
  return false;
}

void release(RegLazyNodes* z) {
  if (z->nfa != nullptr) freenfa(z->nfa);
  z->nfa = nullptr;
  nfa_release_spares(&z->v);
  delete z;
}

} // namespace

LazyNodes lazynodes() { return lazy_mode.load(std::memory_order_relaxed); }
void lazynodes(LazyNodes mode) { lazy_mode.store(mode, std::memory_order_relaxed); }

bool makelazy(RegCompiler* v, RegProgram* g, const std::vector<WaitingNode>& waiting) {
  if (v->err || waiting.empty()) return false;
  if (lazynodes() != LazyNodes::Always && !worthwaiting(v->nfa, waiting)) return false;
  auto* z = new RegLazyNodes;
  z->v.cflags = v->cflags;
  z->v.cm = v->cm;
  z->v.nlcolor = v->nlcolor;
  RegNfa* main = v->nfa;
  RegNfa* copy = newnfa(&z->v, v->cm, main);
  bool ok = copy != nullptr;
  if (ok) {
    z->nfa = copy;
    // Only specialcolors reads a per-node automaton's parent (for the ends'
    // pseudo-colours, which the copy takes from the main automaton): the
    // copy stands in for the main automaton, which goes with the compilation.
    copy->parent = copy;
    for (int i = 0; i < 2; i++) {
      copy->bos[i] = main->bos[i];
      copy->eos[i] = main->eos[i];
    }
    ok = copyall(main, copy);
  }
  if (ok) {
    z->nodes.assign(size_t(v->ntree), WaitingNode{nullptr, nullptr});
    for (const WaitingNode& w : waiting) {
      subre* t = w.first;
      if (t->retry <= 0 || t->retry >= v->ntree || t->begin == nullptr || t->end == nullptr ||
          t->begin->tmp == nullptr || t->end->tmp == nullptr) {
        ok = false;
        break;
      }
      z->nodes[size_t(t->retry)] = w;
    }
  }
  if (ok) {
    for (const WaitingNode& w : waiting) {
      if (w.first != w.second) continue;
      w.first->begin = w.first->begin->tmp;
      w.first->end = w.first->end->tmp;
    }
  }
  for (RegState* s = main->states; s != nullptr; s = s->next) s->tmp = nullptr;
  if (!ok) {
    release(z); // out of memory here is no failure: the caller builds the nodes
    return false;
  }
  z->v.nfa = copy;
  g->lazy = z;
  return true;
}

void freelazy(RegProgram* g) {
  if (g->lazy != nullptr) release(g->lazy);
  g->lazy = nullptr;
}

} // namespace qd::vxpcore::internal

using namespace qd::vxpcore::internal;

const RegCompactNfa* reg_buildnode(const RegProgram* g, const subre* t) {
  RegLazyNodes* z = g->lazy;
  if (z == nullptr || t->retry <= 0 || size_t(t->retry) >= z->nodes.size()) return nullptr;
  std::lock_guard<std::mutex> hold(z->lock);
  auto [node, from] = z->nodes[size_t(t->retry)];
  if (node != t) return nullptr;
  if (__atomic_load_n(&node->pending, __ATOMIC_RELAXED) == 0) return &node->cnfa;
  if (__atomic_load_n(&from->pending, __ATOMIC_RELAXED) != 0) {
    z->v.err = 0;
    nfanode(&z->v, from, nullptr);
    if (z->v.err) {
      z->v.err = 0;
      return nullptr;
    }
    __atomic_store_n(&from->pending, 0, __ATOMIC_RELEASE);
  }
  if (node != from) {
    sharecnfa(&z->v, from->cnfa, &node->cnfa);
    __atomic_store_n(&node->pending, 0, __ATOMIC_RELEASE);
  }
  return &node->cnfa;
}
