/*
 * Checks the bit container's size and word arithmetic, its zeroed state after construction and
 * resize, and its value semantics. The expected word counts fix 32 bits to a word, and a seeded
 * random run compares set and get with std::vector<bool>.
 */
#include "qd_bitvector.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using QD_UTIL::BitVector;

TEST(BitVector, SizesWordsAndResizeClears) {
  BitVector empty;
  EXPECT_EQ(empty.size(), 0u);
  EXPECT_EQ(empty.word_count(), 0u);

  const struct {
    unsigned bits, words;
  } sizes[] = {{1, 1}, {31, 1}, {32, 1}, {33, 2}, {64, 2}, {65, 3}};
  for (const auto& s : sizes) {
    BitVector v(s.bits);
    EXPECT_EQ(v.size(), s.bits);
    EXPECT_EQ(v.word_count(), s.words) << s.bits;
    for (unsigned i = 0; i < s.bits; ++i) EXPECT_FALSE(v.get(i));
  }

  BitVector v(33);
  // Bit 32 is the first bit of the second word; bit 0 staying false shows that the index is not
  // wrapped modulo 32.
  v.set(32, true);
  EXPECT_TRUE(v.get(32));
  EXPECT_TRUE(v[32]);
  EXPECT_FALSE(v.get(0));
  v.resize(10);
  EXPECT_EQ(v.size(), 10u);
  for (unsigned i = 0; i < 10; ++i) EXPECT_FALSE(v.get(i));
  v.resize(0);
  EXPECT_EQ(v.word_count(), 0u);
}

// Random sets and clears against a std::vector<bool>, then copies.
TEST(BitVector, AgreesWithVectorOfBool) {
  std::mt19937 rng(7);
  const unsigned n = 1000;
  BitVector v(n);
  std::vector<bool> oracle(n);
  for (int step = 0; step < 5000; ++step) {
    unsigned i = rng() % n;
    bool value = rng() & 1;
    v.set(i, value);
    oracle[i] = value;
  }
  for (unsigned i = 0; i < n; ++i) ASSERT_EQ(v.get(i), oracle[i]) << i;

  // Both copies are taken before clear(), so storage shared with the source would fail below.
  BitVector copy(v);
  BitVector assigned(3);
  assigned = v;
  v.clear();
  EXPECT_EQ(v.size(), n);
  for (unsigned i = 0; i < n; ++i) {
    ASSERT_FALSE(v.get(i));
    ASSERT_EQ(copy.get(i), oracle[i]);
    ASSERT_EQ(assigned.get(i), oracle[i]);
  }
  assigned = BitVector();
  EXPECT_EQ(assigned.size(), 0u);
}

} // namespace
