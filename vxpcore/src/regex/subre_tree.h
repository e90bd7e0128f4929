// Nodes of the subexpression tree (subre, in qd_regex_program.h): making,
// recycling and releasing them, fixing the finished tree and printing it.
#ifndef QD_VXPCORE_REGEX_SUBRE_TREE_H
#define QD_VXPCORE_REGEX_SUBRE_TREE_H

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "regex/compiler.h"
#include "regex/segment_keys.h"

// A block the parser's nodes are carved from (RegCompiler::treeblocks).
struct RegTreeBlock {
  static constexpr size_t kNodes = 64;
  RegTreeBlock* next;
  size_t used;
  subre nodes[kNodes];
};

namespace qd::vxpcore::internal {

// Flag bits of subre::flags.
constexpr int SR_LONGER = 0x01;  // prefers the longest match
constexpr int SR_SHORTER = 0x02; // prefers the shortest match
constexpr int SR_MIXED = 0x04;   // mixed preferences below
constexpr int SR_CAP = 0x08;     // contains a capturing group
constexpr int SR_BACKR = 0x10;   // contains a back-reference
constexpr int SR_INUSE = 0x40;   // part of the final tree

// Flag arithmetic of the parser.
inline int sr_lift(int f) {
  return (f & ~(SR_LONGER | SR_SHORTER)) | (((f & SR_LONGER) && (f & SR_SHORTER)) ? SR_MIXED : 0);
}
inline int sr_messy(int f) { return f & (SR_MIXED | SR_CAP | SR_BACKR); }
inline int sr_pref(int f) { return f & (SR_LONGER | SR_SHORTER); }
inline int sr_merge(int f1, int f2) {
  return sr_lift(f1 | f2) | (sr_pref(f1) != 0 ? sr_pref(f1) : sr_pref(f2));
}
inline int sr_flags(const subre* t) {
  return t == nullptr ? 0 : static_cast<unsigned char>(t->flags);
}

// A node from a new block; null with REG_ESPACE when out of memory.
subre* subre_from_new_block(RegCompiler* v);

// A new node (recycled when possible); null with REG_ESPACE when out of
// memory. Inline: the parser makes two per branch of an alternation.
inline subre* subre_new(RegCompiler* v, int op, int flags, RegState* begin, RegState* end) {
  subre* t = v->treefree;
  if (t != nullptr) {
    v->treefree = t->left;
  } else {
    RegTreeBlock* b = v->treeblocks;
    if (b != nullptr && b->used < RegTreeBlock::kNodes)
      t = &b->nodes[b->used++];
    else
      t = subre_from_new_block(v);
    if (t == nullptr) return nullptr;
  }
  t->op = static_cast<char>(op);
  t->flags = static_cast<char>(flags);
  t->retry = 0;
  t->subno = 0;
  t->min = t->max = 1;
  t->left = t->right = nullptr;
  t->begin = begin;
  t->end = end;
  t->cnfa = RegCompactNfa{};
  t->chain = nullptr;
  t->pending = 0;
  return t;
}
// Returns a node and everything below it to the free list.
void subre_free(RegCompiler* v, subre* t);
// Numbers the tree in preorder, marks it in use, moves its nodes into
// allocations of their own (v->tree then points at the copies), releases
// every other node of the compilation and counts the nodes into v->ntree;
// REG_ESPACE when the numbers would not fit 16 bits.
void fixtree(RegCompiler* v);
// Releases every node made by the compilation (after a failure).
void subre_release_all(RegCompiler* v);
// Releases a finished tree with the nodes' automata.
void subre_release_tree(subre* root);

// The node's identity in traces: its number, or its address before numbering.
std::string subre_id(const subre* t);
// Prints the tree, node by node in preorder.
void dumptree(const subre* root, FILE* f);

// The automata of the tree's nodes (nfa_compact.cpp); returns the root's
// optimisation bits. Nodes whose segment is equivalent to the whole main
// automaton are left empty and listed in `waiting` (with bits 0 for the
// root): the caller compacts the optimised main automaton into them. With
// `later` non-null, the other nodes but the root are left waiting for their
// first use (subre::pending set) and listed there with the node whose
// automaton each will share (itself for one of its own); see lazy_nodes.h.
long nfatree(RegCompiler* v, subre* root, SegmentKeys& keys, std::vector<subre*>* waiting,
             std::vector<std::pair<subre*, subre*>>* later, FILE* trace);
long nfanode(RegCompiler* v, subre* t, FILE* trace);
// Makes `to` another holder of the arrays of `from` (an equivalent
// automaton); freecnfa releases each holder, and the last one the arrays.
void sharecnfa(RegCompiler* v, const RegCompactNfa& from, RegCompactNfa* to);

} // namespace qd::vxpcore::internal

#endif
