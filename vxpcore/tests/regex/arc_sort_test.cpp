// The order of compact arc lists: the sorter that compact uses against a
// plain comparison sort, list by list, on lists of every shape it
// distinguishes (short, spread by colour, listed with rising or falling
// targets, colours too many or negative for spreading).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "regex/arc_sort.h"

namespace {

using qd::vxpcore::internal::ArcSorter;

bool before(const RegCompactArc& x, const RegCompactArc& y) {
  return x.co != y.co ? x.co < y.co : x.to < y.to;
}

// A list of n arcs with distinct (colour, target) pairs, colours from
// [lo, hi] and targets below `targets`, in an order of the given kind:
// 0 random, 1 rising targets, 2 falling targets, 3 rising but two swapped.
std::vector<RegCompactArc> make_list(std::mt19937& rng, size_t n, int lo, int hi, int targets,
                                     int order) {
  std::set<std::pair<int, int>> used;
  std::vector<RegCompactArc> arcs;
  std::uniform_int_distribution<int> colour(lo, hi);
  std::uniform_int_distribution<int> target(0, targets - 1);
  while (arcs.size() < n) {
    RegCompactArc a{static_cast<RegColor>(colour(rng)), target(rng)};
    if (used.insert({a.co, a.to}).second) arcs.push_back(a);
  }
  if (order == 0) return arcs;
  // Rising or falling targets need distinct targets: renumber them.
  for (size_t i = 0; i < arcs.size(); i++) arcs[i].to = int(i) * 3 + 1;
  if (order == 2) std::reverse(arcs.begin(), arcs.end());
  if (order == 3 && arcs.size() >= 2) {
    size_t i = std::uniform_int_distribution<size_t>(0, arcs.size() - 2)(rng);
    std::swap(arcs[i], arcs[i + 1]);
  }
  return arcs;
}

TEST(ArcSort, AgreesWithAComparisonSort) {
  struct Shape {
    size_t most; // list lengths 0..most
    int lo, hi;  // colours
    int targets;
  } shapes[] = {
      {16, 0, 5, 40},      // short lists, insertion only
      {400, 0, 30, 2000},  // a long alternation's first state
      {300, 0, 2, 1000},   // few colours: long runs of one colour
      {60, 0, 32767, 100}, // colours too spread out to count
      {60, -3, 10, 50},    // a negative colour
      {200, 5, 9, 20000},  // colours not starting at 0
  };
  std::mt19937 rng(3);
  ArcSorter sorter; // reused, as compact reuses it within an automaton
  int lists = 0;
  for (const Shape& shape : shapes) {
    for (int order = 0; order < 4; order++) {
      for (int round = 0; round < 60; round++) {
        size_t n = std::uniform_int_distribution<size_t>(0, shape.most)(rng);
        std::vector<RegCompactArc> arcs =
            make_list(rng, n, shape.lo, shape.hi, shape.targets, order);
        std::vector<RegCompactArc> want = arcs;
        std::sort(want.begin(), want.end(), before);
        sorter.sort(arcs.data(), arcs.data() + arcs.size());
        ASSERT_EQ(arcs.size(), want.size());
        for (size_t i = 0; i < arcs.size(); i++) {
          ASSERT_EQ(arcs[i].co, want[i].co)
              << "list " << lists << " order " << order << " at " << i;
          ASSERT_EQ(arcs[i].to, want[i].to)
              << "list " << lists << " order " << order << " at " << i;
        }
        lists++;
      }
    }
  }
}

} // namespace
