// One compiled program whose tree-node automata wait for their first use,
// asked for by eight threads at once in different orders: each node is
// built once, and every thread gets that automaton. Run under
// ThreadSanitizer by the CI.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qd_regex.h"
#include "qd_regex_program.h"

namespace {

TEST(LazyNodeThreads, EachNodeIsBuiltOnceForAll) {
  std::u16string p;
  for (int i = 0; i < 60; i++) p += u"(a|b)\\1";
  regex_t re{};
  ASSERT_EQ(qd_regcomp(&re, reinterpret_cast<const unsigned short*>(p.data()), p.size(), REG_ARE),
            0);
  const RegProgram* g = re.re_prog;
  ASSERT_NE(g->lazy, nullptr);
  std::vector<const subre*> nodes;
  std::vector<const subre*> stack{g->tree};
  while (!stack.empty()) {
    const subre* t = stack.back();
    stack.pop_back();
    nodes.push_back(t);
    if (t->left != nullptr) stack.push_back(t->left);
    if (t->right != nullptr) stack.push_back(t->right);
  }
  constexpr int kThreads = 8;
  std::vector<std::vector<const RegCompactNfa*>> got(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; i++) {
    threads.emplace_back([&, i] {
      std::vector<size_t> order(nodes.size());
      for (size_t k = 0; k < order.size(); k++) order[k] = k;
      std::shuffle(order.begin(), order.end(), std::mt19937(unsigned(i)));
      got[size_t(i)].assign(nodes.size(), nullptr);
      for (size_t k : order) {
        const RegCompactNfa* c = reg_nodecnfa(g, nodes[k]);
        if (c != nullptr && c->nstates > 0 && c->states[c->pre] != nullptr) got[size_t(i)][k] = c;
      }
    });
  }
  for (auto& t : threads) t.join();
  for (size_t k = 0; k < nodes.size(); k++) {
    ASSERT_NE(got[0][k], nullptr) << "node " << k;
    for (int i = 1; i < kThreads; i++) EXPECT_EQ(got[size_t(i)][k], got[0][k]) << "node " << k;
    EXPECT_EQ(nodes[k]->pending, 0);
  }
  qd_regfree(&re);
}

} // namespace
