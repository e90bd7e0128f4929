/*
 * Checks the text layout of usage snapshots and the arithmetic on them. Headers and counters share
 * six right-aligned columns of twelve characters, joined by a blank, so that they line up. A
 * baseline fills a snapshot with what was used since its start sample, and snapshots can be added
 * and subtracted.
 */
#include "qd_resource_usage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(ResourceUsage, FormatsHeadersAndCountersInTwelveColumns) {
  char buffer[256];
  QD_ResourceUsageSnapshot::GetColumnHeaders(buffer, sizeof buffer);
  EXPECT_STREQ(buffer,
               "        real         user       system  page_faults          mem     peak_mem");

  QD_ResourceUsageSnapshot zero;
  zero.format(buffer, sizeof buffer);
  EXPECT_STREQ(buffer,
               "           0            0            0            0            0            0");

  QD_ResourceUsageSnapshot s;
  s.real = 123456789012ULL;
  s.page_faults = 7;
  s.format(buffer, sizeof buffer);
  EXPECT_STREQ(buffer,
               "123456789012            0            0            7            0            0");

  // A small buffer is cut and terminated.
  char small[8];
  // The fill makes a missing terminator visible. Eight bytes leave room for seven characters,
  // which are all blanks because "real" is padded to twelve.
  std::memset(small, 'x', sizeof small);
  QD_ResourceUsageSnapshot::GetColumnHeaders(small, sizeof small);
  EXPECT_STREQ(small, "       ");
}

TEST(ResourceUsage, SnapshotMeasuresSinceTheBaseline) {
  QD_ResourceUsageBaseline baseline;
  QD_ResourceUsageSnapshot s;
  baseline.GetSnapshot(s); // takes the start sample first
  EXPECT_LT(s.real, 10000000u);
  EXPECT_LT(s.user, 10000000u);
  EXPECT_LT(s.system, 10000000u);
  EXPECT_EQ(s.mem, 0u);
  EXPECT_EQ(s.peak_mem, 0u);

  baseline.Initialize();
  QD_ResourceUsageSnapshot later;
  baseline.GetSnapshot(later);
  EXPECT_LT(later.real, 10000000u);

  QD_ResourceUsageSnapshot diff = later;
  // A snapshot minus itself must be zero in all six fields, and format shows them together.
  diff -= later;
  char buffer[128];
  diff.format(buffer, sizeof buffer);
  EXPECT_STREQ(buffer,
               "           0            0            0            0            0            0");

  QD_ResourceUsageSnapshot sum;
  sum += later;
  sum += later;
  EXPECT_EQ(sum.real, 2 * later.real);
  EXPECT_EQ(sum.user, 2 * later.user);
}

} // namespace
