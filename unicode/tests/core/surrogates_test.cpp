// Surrogate arithmetic and whole-text conversion, checked against ICU.
#include <gtest/gtest.h>
#include <unicode/utf16.h>
#include <unicode/ustring.h>

#include <random>
#include <vector>

#include "qd_surrogates.h"
#include "support/random_text.h"

namespace {

const unsigned long kFail = static_cast<unsigned long>(-1);

} // namespace

TEST(Surrogates, Arithmetic) {
  EXPECT_EQ(qd_utf16c_to_utf32c(0xD83D, 0xDE00), 0x1F600u);
  EXPECT_EQ(qd_utf16c_to_utf32c(0x0041, 0xDE00), 0x41u);
  EXPECT_EQ(qd_utf16c_to_utf32c(0xDE00, 0xD83D), 0xDE00u);
  EXPECT_EQ(qd_utf32c_to_high_utf16c(0x1F600), 0xD83D);
  EXPECT_EQ(qd_utf32c_to_low_utf16c(0x1F600), 0xDE00);
  EXPECT_EQ(qd_utf32c_to_high_utf16c(0x41), 0x41);
  EXPECT_EQ(qd_utf32c_to_low_utf16c(0x41), 0);
  // No pair expresses a value above U+10FFFF.
  EXPECT_EQ(qd_utf32c_to_high_utf16c(0x110000), 0xFFFD);
  EXPECT_EQ(qd_utf32c_to_low_utf16c(0x110000), 0);
  // The tests look at the low 16 bits only.
  EXPECT_TRUE(qd_is_high_surrogate(0x1D800));
  EXPECT_FALSE(qd_is_low_surrogate(0xDBFF));
  EXPECT_TRUE(qd_is_low_surrogate(0xDFFF));
}

TEST(Surrogates, ArithmeticMatchesIcuForEveryCodePoint) {
  for (unsigned c = 0x10000; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(qd_utf32c_to_high_utf16c(c), U16_LEAD(c));
    ASSERT_EQ(qd_utf32c_to_low_utf16c(c), U16_TRAIL(c));
    ASSERT_EQ(qd_utf16c_to_utf32c(U16_LEAD(c), U16_TRAIL(c)), c);
  }
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    ASSERT_EQ(qd_is_high_surrogate(u) != 0, U16_IS_LEAD(u));
    ASSERT_EQ(qd_is_low_surrogate(u) != 0, U16_IS_TRAIL(u));
  }
}

TEST(Surrogates, Sizes) {
  const unsigned short pairThenA[] = {0xD83D, 0xDE00, 0x41, 0};
  const unsigned short loneLow[] = {0xDE00, 0};
  const unsigned short loneHigh[] = {0xD83D, 0x41, 0};
  EXPECT_EQ(qd_size_as_utf32(pairThenA), 2u);
  EXPECT_EQ(qd_size_as_utf32(loneLow), 0u);
  EXPECT_EQ(qd_size_as_utf32(loneHigh), 2u);
  EXPECT_EQ(qd_sizen_as_utf32(pairThenA, 1), 1u);
  const unsigned int wide[] = {0x1F600, 0x41, 0x10FFFF, 0};
  EXPECT_EQ(qd_size_as_utf16(wide), 5u);
  EXPECT_EQ(qd_sizen_as_utf16(wide, 2), 3u);
  const unsigned int tooBig[] = {0x110000, 0x41, 0};
  EXPECT_EQ(qd_size_as_utf16(tooBig), 2u); // converts to U+FFFD A
}

TEST(Surrogates, TextConversionCases) {
  unsigned int d32[8] = {};
  const unsigned short brokenPair[] = {0x41, 0xD83D, 0x42, 0};
  EXPECT_EQ(qd_utf16s_to_utf32s(d32, brokenPair, 8), kFail);
  EXPECT_EQ(d32[0], 0x41u);
  const unsigned short a[] = {0x41, 0};
  EXPECT_EQ(qd_utf16s_to_utf32s(d32, a, 4), 1u);
  EXPECT_EQ(d32[1], 0u);
  const unsigned short loneLow[] = {0xDC00, 0};
  EXPECT_EQ(qd_utf16s_to_utf32s(d32, loneLow, 4), 1u);
  EXPECT_EQ(d32[0], 0xDC00u);

  unsigned short d16[8] = {};
  const unsigned int smiley[] = {0x1F600, 0};
  EXPECT_EQ(qd_utf32s_to_utf16s(d16, smiley, 4), 3u);
  EXPECT_EQ(d16[0], 0xD83D);
  EXPECT_EQ(d16[1], 0xDE00);
  EXPECT_EQ(d16[2], 0);
  EXPECT_EQ(qd_utf16s_to_utf32s(d32, d16, 4), 1u);
  EXPECT_EQ(d32[0], 0x1F600u);

  // A value above U+10FFFF becomes U+FFFD, never two low surrogates.
  const unsigned int tooBig[] = {0x110000, 0x41, 0};
  EXPECT_EQ(qd_utf32s_to_utf16s(d16, tooBig, 8), 3u);
  EXPECT_EQ(d16[0], 0xFFFD);
  EXPECT_EQ(d16[1], 0x41);

  // A pair that does not fit in the last unit of room is not split.
  unsigned short guard[3] = {0x7777, 0x7777, 0x7777};
  const unsigned int aSmiley[] = {0x41, 0x1F600, 0};
  EXPECT_EQ(qd_utf32s_to_utf16s(guard, aSmiley, 2), 1u);
  EXPECT_EQ(guard[1], 0x7777);
  // Capacity reached before the zero: the count is the capacity.
  EXPECT_EQ(qd_utf32s_to_utf16s(d16, aSmiley, 3), 3u);
  EXPECT_EQ(qd_utf16s_to_utf32s(d32, d16, 1), 1u);

  EXPECT_EQ(qd_utf16s_to_utf32s(nullptr, a, 4), kFail);
  EXPECT_EQ(qd_utf32s_to_utf16s(d16, nullptr, 4), kFail);
}

// Against ICU on random text: UTF-32 to UTF-16 substitutes what ICU
// substitutes above U+10FFFF (surrogate values pass through unchanged, which
// U16_APPEND_UNSAFE reproduces); UTF-16 to UTF-32 agrees with ICU on text
// without a lone high surrogate and fails on text that has one.
TEST(Surrogates, RandomTextAgainstIcu) {
  std::mt19937 rng(20261221);
  for (int round = 0; round < 2000; ++round) {
    std::vector<unsigned int> in32 = random_text::Utf32(rng, 1 + rng() % 40);
    in32.push_back(0);
    std::vector<UChar> expected16;
    for (std::size_t i = 0; i + 1 < in32.size(); ++i) {
      UChar buffer[2];
      int32_t n = 0;
      UChar32 c = in32[i] > 0x10FFFF ? 0xFFFD : static_cast<UChar32>(in32[i]);
      U16_APPEND_UNSAFE(buffer, n, c);
      expected16.insert(expected16.end(), buffer, buffer + n);
    }
    std::vector<unsigned short> out16(expected16.size() + 1, 0x7777);
    ASSERT_EQ(qd_utf32s_to_utf16s(out16.data(), in32.data(), out16.size()), out16.size());
    ASSERT_EQ(std::vector<UChar>(out16.begin(), out16.end() - 1), expected16);
    ASSERT_EQ(out16.back(), 0);

    std::vector<unsigned short> in16 = random_text::Utf16(rng, 1 + rng() % 40);
    in16.push_back(0);
    std::vector<unsigned int> expected32;
    bool loneHigh = false;
    for (int32_t i = 0, n = static_cast<int32_t>(in16.size()) - 1; i < n;) {
      UChar32 c;
      U16_NEXT(in16.data(), i, n, c);
      if (U16_IS_LEAD(c)) {
        loneHigh = true;
        break;
      }
      expected32.push_back(static_cast<unsigned int>(c));
    }
    std::vector<unsigned int> out32(in16.size(), 0x77777777);
    unsigned long r = qd_utf16s_to_utf32s(out32.data(), in16.data(), out32.size());
    if (loneHigh) {
      ASSERT_EQ(r, kFail);
      ASSERT_TRUE(std::equal(expected32.begin(), expected32.end(), out32.begin()));
    } else {
      ASSERT_EQ(r, expected32.size());
      ASSERT_TRUE(std::equal(expected32.begin(), expected32.end(), out32.begin()));
      ASSERT_EQ(out32[r], 0u);
    }
    ASSERT_EQ(qd_size_as_utf16(in32.data()), expected16.size());
  }
}
