// The branch-free bisection of padded trie nodes against the plain halving
// it replaces: sorted slots of every power-of-two size up to 2^16, with
// repeated letters and 0xFFFF padding, sought with every letter present,
// its neighbours and random ones.
#include "dictionary/r7bisect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

TEST(Rook7Bisection, PowerOfTwoSearchFindsWhatHalvingFinds) {
  std::mt19937 rng(72);
  for (uint32_t size = 1; size <= 0x10000; size *= 2) {
    for (int round = 0; round < (size <= 64 ? 200 : 4); ++round) {
      std::vector<uint16_t> letters(size);
      const uint32_t spread = round % 3 == 0 ? 8 : 0x10000; // many repeats, or few
      for (uint16_t& l : letters) l = static_cast<uint16_t>(rng() % spread);
      std::sort(letters.begin(), letters.end());
      // Padding fills the tail of some nodes.
      const uint32_t padding = round % 2 ? rng() % (size + 1) : 0;
      std::fill(letters.end() - padding, letters.end(), 0xFFFF);
      // Slot k at byte 2k: one unused slot in front.
      std::vector<unsigned char> image(2 * (size + 1));
      for (uint32_t k = 0; k < size; ++k) {
        image[2 * (k + 1)] = static_cast<unsigned char>(letters[k]);
        image[2 * (k + 1) + 1] = static_cast<unsigned char>(letters[k] >> 8);
      }
      std::vector<uint16_t> sought = {0, 1, 0xFFFE, 0xFFFF};
      for (uint16_t l : letters) {
        sought.push_back(l);
        sought.push_back(static_cast<uint16_t>(l + 1));
        sought.push_back(static_cast<uint16_t>(l - 1));
      }
      for (int i = 0; i < 20; ++i) sought.push_back(static_cast<uint16_t>(rng()));
      for (uint16_t letter : sought) {
        const uint32_t expected = r7::lower_bound_halving(image.data(), size, letter);
        ASSERT_EQ(r7::lower_bound_power_of_two(image.data(), size, letter), expected)
            << "size " << size << " letter " << letter;
        ASSERT_EQ(r7::lower_bound(image.data(), size, letter), expected);
        // The plain meaning: slots before it are below the letter, it is not.
        ASSERT_EQ(expected,
                  1 + std::lower_bound(letters.begin(), letters.end(), letter) - letters.begin());
      }
    }
  }
  // Sizes that are no power of two take the halving.
  const unsigned char three[] = {0, 0, 1, 0, 5, 0, 9, 0};
  EXPECT_EQ(r7::lower_bound(three, 3, 6), 3u);
  EXPECT_EQ(r7::lower_bound(three, 3, 10), 4u);
}

} // namespace
