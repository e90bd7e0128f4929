// The cost row from the lowest class bit by counting trailing zeros,
// against the scan over the four bits: every value of the low sixteen bits,
// each under several high parts, and random classes.
#include "analysis/chinese/zh_cost_row.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using qd::wsm::internal::ZhCostRow;
using qd::wsm::internal::ZhCostRowByScan;

TEST(ZhCostRow, AnswersLikeTheScan) {
  for (uint32_t high : {0u, 0x10000u, 0x80000000u, 0xFFFF0000u})
    for (uint32_t low = 0; low < 0x10000; ++low)
      ASSERT_EQ(ZhCostRow(high | low), ZhCostRowByScan(high | low)) << std::hex << (high | low);
  std::mt19937 rng(72);
  for (int i = 0; i < 100000; ++i) {
    const uint32_t c = static_cast<uint32_t>(rng());
    ASSERT_EQ(ZhCostRow(c), ZhCostRowByScan(c)) << std::hex << c;
  }
  EXPECT_EQ(ZhCostRow(0), 4u);
  EXPECT_EQ(ZhCostRow(0x8), 3u);
}

} // namespace
