// Both forms of the single-byte decoding loop (the vector form where the
// processor has it) against a byte-at-a-time model: every unit up to the
// first undefined byte, the index of that byte, over tables with and without
// undefined entries, both unit widths, unaligned starts and every length
// around the block and vector sizes.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <vector>

#include "tables/sbcs_block_decode.h"

namespace {

namespace sbcs = qd::unicode::internal::sbcs;

template <class Out>
void CheckForms(const std::vector<unsigned short>& table, bool hasUndefined, std::mt19937& rng,
                bool& vectorRan) {
  std::vector<unsigned char> bytes(1200);
  for (std::size_t n : {0, 1, 7, 8, 9, 31, 32, 33, 63, 255, 256, 257, 511, 777, 1100}) {
    for (int round = 0; round < 4; ++round) {
      std::size_t start = rng() % 64;
      for (auto& b : bytes) b = static_cast<unsigned char>(rng());
      // Undefined bytes made rare, so that long runs decode before one.
      for (auto& b : bytes)
        if (table[b] == 0xFFFD && rng() % 64 != 0) b = static_cast<unsigned char>('a' + rng() % 26);
      const unsigned char* p = bytes.data() + start;
      std::size_t expected = 0;
      while (expected < n && table[p[expected]] != 0xFFFD) ++expected;
      std::vector<Out> scalar(n + 64), vector(n + 64);
      Out* so = scalar.data() + rng() % 3; // unaligned output as well
      std::size_t s = sbcs::DecodeBytesScalar(p, n, table.data(), hasUndefined, so);
      ASSERT_EQ(s, expected) << "n " << n;
      for (std::size_t i = 0; i < expected; ++i)
        ASSERT_EQ(so[i], table[p[i]]) << "n " << n << " at " << i;
      Out* vo = vector.data() + rng() % 3;
      std::size_t v = 0;
      if (!sbcs::DecodeBytesVector(p, n, table.data(), vo, v)) continue;
      vectorRan = true;
      ASSERT_EQ(v, expected) << "n " << n;
      for (std::size_t i = 0; i < expected; ++i)
        ASSERT_EQ(vo[i], table[p[i]]) << "n " << n << " at " << i;
      std::size_t d = sbcs::DecodeBytes(p, n, table.data(), hasUndefined, vo);
      ASSERT_EQ(d, expected);
    }
  }
}

TEST(SBCSBlockDecode, BothFormsMatchAByteAtATimeModel) {
  std::mt19937 rng(29);
  bool vectorRan = false;
  for (int t = 0; t < 6; ++t) {
    // Random units over the whole 16-bit range (high bits set included),
    // undefined entries in half of the tables.
    std::vector<unsigned short> table(256);
    for (auto& c : table) c = static_cast<unsigned short>(rng());
    bool hasUndefined = t % 2 == 0;
    for (auto& c : table)
      if (c == 0xFFFD || (hasUndefined && rng() % 8 == 0)) c = hasUndefined ? 0xFFFD : 0xFFFE;
    CheckForms<unsigned short>(table, hasUndefined, rng, vectorRan);
    CheckForms<unsigned int>(table, hasUndefined, rng, vectorRan);
  }
  if (!vectorRan) GTEST_LOG_(INFO) << "no vector form on this processor: the scalar form alone ran";
}

} // namespace
