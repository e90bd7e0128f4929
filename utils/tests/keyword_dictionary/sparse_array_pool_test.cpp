#include "keyword_dictionary/qd_pool.h"
#include "qd_sparse_array.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

namespace {

TEST(SparseArray, GrowsByStepsAndNeverInsertsOnReading) {
  const struct {
    int initial;
    uint32_t step;
    uint32_t size_before, size_after_first;
  } cases[] = {{0, 32, 0, 32}, {-1, 0, 32, 32}, {4, 3, 4, 4}, {0, 0, 0, 32}};
  for (const auto& c : cases) {
    QD_SparseArray<int*> a(c.initial, c.step);
    EXPECT_EQ(a.Size(), c.size_before);
    a[7];
    EXPECT_EQ(a.Size(), c.size_after_first);
    EXPECT_EQ(a.Count(), 1u);
  }

  // A full array grows on writable access even when the key is present.
  QD_SparseArray<int*> a(2, 3);
  int x = 0, y = 0;
  a[1] = &x;
  a[2] = &y;
  EXPECT_EQ(a.Size(), 2u);
  EXPECT_EQ(a[1], &x);
  EXPECT_EQ(a.Size(), 5u);
  const QD_SparseArray<int*>& ro = a;
  EXPECT_EQ(ro[9], nullptr);
  EXPECT_EQ(a.Count(), 2u);
  EXPECT_EQ(a.find_in_data_array(2, false), 1);
  EXPECT_EQ(a.find_in_data_array(9, false), -1);

  // Against a map, over many keys and growths.
  std::mt19937 rng(3);
  QD_SparseArray<long> big(0, 5);
  std::map<uint32_t, long> oracle;
  for (int i = 0; i < 2000; ++i) {
    uint32_t key = rng() % 300;
    long v = static_cast<long>(rng());
    big[key] = v;
    oracle[key] = v;
  }
  EXPECT_EQ(big.Count(), oracle.size());
  const auto& big_ro = big;
  for (const auto& kv : oracle) ASSERT_EQ(big_ro[kv.first], kv.second);
}

TEST(Pool, HandsOutDistinctObjectsAcrossRegions) {
  QD_Pool<int> pool(100, 7);
  std::set<int*> seen;
  for (int i = 0; i < 1000; ++i) {
    int* p = pool.Alloc();
    ASSERT_EQ(*p, 0); // default-constructed (value-initialised)
    *p = i;
    ASSERT_TRUE(seen.insert(p).second);
  }
  pool.DeleteExtraRegions();
  int* p = pool.Alloc(); // the first region is used up: a new region follows
  EXPECT_NE(p, nullptr);
}

} // namespace
