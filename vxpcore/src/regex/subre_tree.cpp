// The subexpression tree's nodes.
//
// The parser carves its nodes from blocks of the compilation: a long
// alternation makes and drops two nodes per branch, and a heap allocation
// for each was a large part of compiling it. Nodes the parser discards go
// to a free list and are reused. Once parsing is done, fixtree numbers the
// tree in preorder (the matcher indexes its retry memory by these numbers),
// marks it in use and moves its nodes into allocations of their own, which
// the program releases one by one; the blocks go with the nodes that did
// not make it into the tree. The fixed tree's nodes sit on the compiler's
// chain, so a compilation that fails later releases them in one sweep.
//
// Trees can be as deep as the pattern is long (a chain of groups), so no
// walk here recurses.
#include "regex/subre_tree.h"

#include <cstdlib>
#include <vector>

#include "regex/nfa.h"

namespace qd::vxpcore::internal {

namespace {

// No node in a block holds an automaton: those are built after fixtree,
// into the copies (and subre_free releases any a discarded node held).
void free_blocks(RegCompiler* v) {
  while (RegTreeBlock* b = v->treeblocks) {
    v->treeblocks = b->next;
    std::free(b);
  }
}

} // namespace

subre* subre_from_new_block(RegCompiler* v) {
  auto* b = static_cast<RegTreeBlock*>(std::malloc(sizeof(RegTreeBlock)));
  if (b == nullptr) {
    seterr(v, REG_ESPACE);
    return nullptr;
  }
  b->next = v->treeblocks;
  b->used = 1;
  v->treeblocks = b;
  return &b->nodes[0];
}

// Nodes go to the free list in the order the parser has always freed them
// (each node, then its right subtree, then its left one), which decides
// which node each later subre_new reuses. The nodes still to visit are
// stacked through their `chain` link, which no parser node uses, instead of
// in an allocated stack.
void subre_free(RegCompiler* v, subre* root) {
  subre* pending = nullptr;
  auto push = [&pending](subre* t) {
    t->chain = pending;
    pending = t;
  };
  if (root != nullptr) push(root);
  while (subre* t = pending) {
    pending = t->chain;
    if (t->left != nullptr) push(t->left);
    if (t->right != nullptr) push(t->right);
    if (t->cnfa.nstates != 0) freecnfa(&t->cnfa);
    t->flags = 0;
    t->right = nullptr;
    t->left = v->treefree;
    v->treefree = t;
  }
}

namespace {

// Visits the tree in preorder (root, left subtree, right subtree).
template <typename Visit>
void preorder(subre* root, Visit visit) {
  std::vector<subre*> stack;
  if (root != nullptr) stack.push_back(root);
  while (!stack.empty()) {
    subre* t = stack.back();
    stack.pop_back();
    visit(t);
    if (t->right != nullptr) stack.push_back(t->right);
    if (t->left != nullptr) stack.push_back(t->left);
  }
}

} // namespace

void fixtree(RegCompiler* v) {
  int n = 1;
  // Preorder: each node is copied out of the blocks, and the copy is hung
  // where its parent (or the root pointer) expects it.
  std::vector<std::pair<subre*, subre**>> stack;
  if (v->tree != nullptr) stack.emplace_back(v->tree, &v->tree);
  while (!stack.empty()) {
    auto [t, slot] = stack.back();
    stack.pop_back();
    auto* c = static_cast<subre*>(std::malloc(sizeof(subre)));
    if (c == nullptr) {
      *slot = nullptr;
      seterr(v, REG_ESPACE);
      continue;
    }
    *c = *t;
    c->retry = static_cast<short>(n <= 0x7FFF ? n : 0);
    n++;
    c->flags = static_cast<char>(c->flags | SR_INUSE);
    c->chain = v->treechain;
    v->treechain = c;
    *slot = c;
    t->cnfa = RegCompactNfa{}; // the copy owns it now
    if (c->right != nullptr) stack.emplace_back(c->right, &c->right);
    if (c->left != nullptr) stack.emplace_back(c->left, &c->left);
  }
  v->ntree = n;
  if (n - 1 > 0x7FFF) seterr(v, REG_ESPACE); // retry numbers are 16-bit
  v->treefree = nullptr;
  free_blocks(v);
}

void subre_release_all(RegCompiler* v) {
  while (subre* t = v->treechain) {
    v->treechain = t->chain;
    if (t->cnfa.nstates != 0) freecnfa(&t->cnfa);
    std::free(t);
  }
  v->treefree = nullptr;
  free_blocks(v);
  v->tree = nullptr;
}

// Needs no memory of its own (it runs inside qd_regfree): a node with a
// left child is rotated so that the child becomes the parent, and a node
// without one is freed and replaced by its right child.
void subre_release_tree(subre* t) {
  while (t != nullptr) {
    if (t->left != nullptr) {
      subre* l = t->left;
      t->left = l->right;
      l->right = t;
      t = l;
    } else {
      subre* r = t->right;
      if (t->cnfa.nstates != 0) freecnfa(&t->cnfa);
      std::free(t);
      t = r;
    }
  }
}

std::string subre_id(const subre* t) {
  char buf[32];
  if (t->retry != 0)
    std::snprintf(buf, sizeof buf, "%d", t->retry);
  else
    std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(t));
  return buf;
}

void dumptree(const subre* root, FILE* f) {
  if (root == nullptr) {
    std::fputs("null tree\n", f);
    return;
  }
  preorder(const_cast<subre*>(root), [&](const subre* t) {
    std::fprintf(f, "%s. `%c'", subre_id(t).c_str(), t->op);
    const int flags = static_cast<unsigned char>(t->flags);
    if (flags & SR_LONGER) std::fputs(" longest", f);
    if (flags & SR_SHORTER) std::fputs(" shortest", f);
    if (flags & SR_MIXED) std::fputs(" hasmixed", f);
    if (flags & SR_CAP) std::fputs(" hascapture", f);
    if (flags & SR_BACKR) std::fputs(" hasbackref", f);
    if (!(flags & SR_INUSE)) std::fputs(" UNUSED", f);
    if (t->subno != 0) std::fprintf(f, " (#%d)", t->subno);
    if (t->min != 1 || t->max != 1) {
      std::fprintf(f, " {%d,", t->min);
      if (t->max != 256) std::fprintf(f, "%d", t->max);
      std::fputs("}", f);
    }
    long b = t->begin != nullptr ? t->begin->no : -1;
    long e = t->end != nullptr ? t->end->no : -1;
    std::fprintf(f, " %ld-%ld", b, e);
    if (t->left != nullptr) std::fprintf(f, " L:%s", subre_id(t->left).c_str());
    if (t->right != nullptr) std::fprintf(f, " R:%s", subre_id(t->right).c_str());
    std::fputs(t->cnfa.nstates != 0 ? "\n\n" : "\n", f);
  });
}

} // namespace qd::vxpcore::internal
