// The normalizer's point list against a plain deque, operation by
// operation: pushes, pops and cuts back across the end of the points kept
// in place, and every point read after each step.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "normalization/offset_points.h"

namespace {

struct Point {
  unsigned int source;
  unsigned int output;
};

TEST(OffsetPoints, AgreeWithADequeStepByStep) {
  std::mt19937 random(72);
  for (int round = 0; round < 200; ++round) {
    OffsetPoints<Point> points;
    std::deque<Point> expected;
    for (int step = 0; step < 200; ++step) {
      const unsigned int r = random() % 10;
      if (r < 6 || expected.empty()) {
        const Point p{static_cast<unsigned int>(random()), static_cast<unsigned int>(step)};
        points.push_back(p);
        expected.push_back(p);
      } else if (r < 9) {
        points.pop_back();
        expected.pop_back();
      } else {
        const std::size_t size = random() % (expected.size() + 1);
        points.resize(size);
        expected.resize(size);
      }
      ASSERT_EQ(points.size(), expected.size()) << "round " << round << " step " << step;
      ASSERT_EQ(points.empty(), expected.empty());
      for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(points[i].source, expected[i].source) << "round " << round << " at " << i;
        ASSERT_EQ(points[i].output, expected[i].output);
      }
      if (!expected.empty()) {
        ASSERT_EQ(points.back().source, expected.back().source);
      }
    }
  }
}

} // namespace
