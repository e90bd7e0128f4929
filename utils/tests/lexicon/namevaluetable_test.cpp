#include "qd_namevaluetable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

// The bucket count, worked out the long way: the requested size made odd,
// kept up to 7, otherwise the first odd number from there without a divisor
// between 3 and a third of itself.
unsigned SlowBucketCount(unsigned n) {
  if (n % 2 == 0) ++n;
  if (n <= 7) return n;
  for (;; n += 2) {
    bool divisible = false;
    for (unsigned d = 3; d <= n / 3; ++d) divisible = divisible || n % d == 0;
    if (!divisible) return n;
  }
}

TEST(NameValueTable, BucketCounts) {
  const struct {
    unsigned requested, buckets;
  } cases[] = {{0, 1}, {1, 1}, {2, 3}, {7, 7}, {8, 11}, {9, 11}, {25, 29}, {100, 101}};
  for (const auto& c : cases) EXPECT_EQ(QD_NameValueTable(c.requested).BucketCount(), c.buckets);
  for (unsigned n = 0; n < 3000; ++n)
    ASSERT_EQ(QD_NameValueTable(n).BucketCount(), SlowBucketCount(n)) << n;
}

TEST(NameValueTable, UpdatesAndLooksUpLikeAMap) {
  const unsigned short name[] = {'a', 'b'};
  QD_NameValueTable small(8);
  small.Update(name, 2, 1);
  small.Update(name, 2, 2);
  unsigned value = 77;
  EXPECT_TRUE(small.Lookup(name, 2, value));
  EXPECT_EQ(value, 2u);
  value = 77;
  EXPECT_FALSE(small.Lookup(name, 1, value));
  EXPECT_EQ(value, 77u);
  small.Update(name, 0, 5); // the empty name is a name too
  EXPECT_TRUE(small.Lookup(name, 0, value));
  EXPECT_EQ(value, 5u);

  // Random names over a few units, many colliding in few buckets.
  std::mt19937 rng(5);
  for (unsigned size : {1u, 3u, 50u}) {
    QD_NameValueTable table(size);
    std::map<std::vector<unsigned short>, unsigned> oracle;
    for (int step = 0; step < 3000; ++step) {
      std::vector<unsigned short> key(rng() % 4);
      for (auto& u : key) u = static_cast<unsigned short>(1 + rng() % 3 + (rng() % 2) * 0xFF00);
      if (rng() % 2) {
        unsigned v = rng();
        table.Update(key.data(), static_cast<unsigned>(key.size()), v);
        oracle[key] = v;
      } else {
        unsigned got = 0;
        bool found = table.Lookup(key.data(), static_cast<unsigned>(key.size()), got);
        auto it = oracle.find(key);
        ASSERT_EQ(found, it != oracle.end());
        if (found) {
          ASSERT_EQ(got, it->second);
        }
      }
    }
  }
}

} // namespace
