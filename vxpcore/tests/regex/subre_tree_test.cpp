// The parser's tree nodes: carving, releasing to the free list and reuse.
// Random trees are built and random subtrees released; after every release
// the free list must hold the released nodes in the order of the allocated
// stack the release used to keep (that order decides which node each later
// subre_new reuses, and so what some programs come out as), ahead of the
// nodes released before.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "regex/subre_tree.h"
#include "regex/test_compiler.h"

namespace {

using namespace qd::vxpcore::internal;
using regex_test::TestCompiler;

// The nodes of a subtree in the order the old release freed them: a
// stack, each node's left child pushed before its right one.
std::vector<subre*> release_order(subre* t) {
  std::vector<subre*> all, stack;
  if (t != nullptr) stack.push_back(t);
  while (!stack.empty()) {
    subre* u = stack.back();
    stack.pop_back();
    all.push_back(u);
    if (u->left != nullptr) stack.push_back(u->left);
    if (u->right != nullptr) stack.push_back(u->right);
  }
  return all;
}

TEST(SubreTree, ReleasedSubtreesGoToTheFreeListOnceEach) {
  std::mt19937 rng(9);
  for (int round = 0; round < 40; round++) {
    TestCompiler t;
    RegCompiler* v = &t.v;
    std::vector<subre*> roots;
    std::vector<subre*> free_before; // the free list, head first
    for (int step = 0; step < 300; step++) {
      int what = std::uniform_int_distribution<int>(0, 9)(rng);
      if (what < 6 || roots.empty()) {
        // A new node over up to two existing trees (a chain when only the
        // right or only the left is used, as deep trees are).
        subre* n = subre_new(v, '|', 0, nullptr, nullptr);
        ASSERT_NE(n, nullptr);
        EXPECT_TRUE(free_before.empty() || n == free_before.front())
            << "reuses the free list first";
        if (!free_before.empty()) free_before.erase(free_before.begin());
        EXPECT_EQ(n->left, nullptr);
        EXPECT_EQ(n->right, nullptr);
        EXPECT_EQ(n->op, '|');
        EXPECT_EQ(n->min, 1);
        EXPECT_EQ(n->cnfa.nstates, 0);
        for (subre** side : {&n->left, &n->right}) {
          if (!roots.empty() && std::uniform_int_distribution<int>(0, 2)(rng) != 0) {
            size_t i = std::uniform_int_distribution<size_t>(0, roots.size() - 1)(rng);
            *side = roots[i];
            roots.erase(roots.begin() + long(i));
          }
        }
        n->flags = 0x11;
        roots.push_back(n);
      } else {
        size_t i = std::uniform_int_distribution<size_t>(0, roots.size() - 1)(rng);
        std::vector<subre*> gone = release_order(roots[i]);
        subre_free(v, roots[i]);
        roots.erase(roots.begin() + long(i));
        // The free list: the released nodes, last freed first, then the rest.
        std::vector<subre*> list;
        for (subre* f = v->treefree; f != nullptr; f = f->left) {
          ASSERT_LE(list.size(), gone.size() + free_before.size()) << "a loop in the free list";
          EXPECT_EQ(f->right, nullptr);
          EXPECT_EQ(f->flags, 0);
          list.push_back(f);
        }
        ASSERT_EQ(list.size(), gone.size() + free_before.size());
        EXPECT_TRUE(std::equal(gone.rbegin(), gone.rend(), list.begin()));
        EXPECT_TRUE(
            std::equal(free_before.begin(), free_before.end(), list.begin() + long(gone.size())));
        free_before = list;
      }
    }
    v->tree = nullptr;
    subre_release_all(v); // the blocks
  }
}

} // namespace
