// The theory's average cost with a 32-bit division where the total fits,
// against the 64-bit quotient: totals and unit counts at the edges of 32
// bits, and random ones of every width.
#include "analysis/chinese/zh_average_cost.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using qd::wsm::internal::ZhAverageCost;
using qd::wsm::internal::ZhAverageCostWide;

TEST(ZhAverageCost, AnswersLikeTheWideDivision) {
  std::vector<uint64_t> totals = {0, 1, 2, 98500, 250000, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
  for (uint64_t t :
       {0x100000000ull, 0x100000001ull, 0x1FFFFFFFEull, 0xFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull})
    totals.push_back(t);
  const std::vector<uint32_t> units = {1, 2, 3, 7, 64, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
  for (uint64_t t : totals)
    for (uint32_t u : units)
      ASSERT_EQ(ZhAverageCost(t, u), ZhAverageCostWide(t, u)) << t << " / " << u;
  std::mt19937_64 rng(72);
  for (int i = 0; i < 200000; ++i) {
    const uint64_t t = rng() >> (rng() % 64);
    const uint32_t u = static_cast<uint32_t>(rng() >> (32 + rng() % 32)) | 1u;
    ASSERT_EQ(ZhAverageCost(t, u), ZhAverageCostWide(t, u)) << t << " / " << u;
  }
  // A quotient beyond 32 bits is clamped, as no average at all.
  EXPECT_EQ(ZhAverageCost(0x100000000ull, 1), 0xFFFFFFFFu);
}

} // namespace
