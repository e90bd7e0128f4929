/*
 * Holds two keys with separate lengths and manages their memory. The keys are borrowed, handed
 * over or generated here, and one ownership flag covers both.
 */
#include "qd_dxor_cipher.h"

#include <cstdlib>
#include <ctime>

namespace {

const unsigned kZeroKey[1] = {0};

unsigned* RandomKey(unsigned length) {
  auto* key = new unsigned[length];
  for (unsigned i = 0; i < length; ++i) {
    // rand gives at least 15 bits; combine three draws into one word.
    unsigned word = static_cast<unsigned>(std::rand());
    word = (word << 15) ^ static_cast<unsigned>(std::rand());
    word = (word << 15) ^ static_cast<unsigned>(std::rand());
    key[i] = word;
  }
  return key;
}

} // namespace

// An even value goes up by one, then odd ones are tried in turn: 24 becomes 25, which 5 divides,
// 27 falls to 3, and 29 is returned. At 7 or below the search is skipped, so 0 gives 1.
unsigned QD_DXOR_Cipher::NearestPrime(unsigned value) {
  if (value % 2 == 0) ++value;
  auto composite = [](unsigned v) {
    for (unsigned d = 3; d <= v / 3; ++d)
      if (v % d == 0) return true;
    return false;
  };
  while (value > 8 && value < 0xFFFFFFFDu && composite(value)) value += 2;
  return value;
}

QD_DXOR_Cipher::QD_DXOR_Cipher()
    : key1_(kZeroKey), key2_(kZeroKey), length1_(1), length2_(1), owns_(false) {}

// With owns set, both arrays must come from new[], because the destructor releases them with
// delete[].
QD_DXOR_Cipher::QD_DXOR_Cipher(const unsigned* key1, unsigned length1, const unsigned* key2,
                               unsigned length2, bool owns)
    : key1_(key1), key2_(key2), length1_(length1), length2_(length2), owns_(owns) {}

QD_DXOR_Cipher::QD_DXOR_Cipher(unsigned length1, unsigned length2)
    : key1_(nullptr),
      key2_(nullptr),
      length1_(NearestPrime(length1)),
      length2_(NearestPrime(length2)),
      owns_(true) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  key1_ = RandomKey(length1_);
  key2_ = RandomKey(length2_);
}

QD_DXOR_Cipher::~QD_DXOR_Cipher() {
  if (owns_) {
    delete[] key1_;
    delete[] key2_;
  }
}
