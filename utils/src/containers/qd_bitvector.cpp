/*
 * Stores bits in an owned array of 32-bit words, with a null array for size zero. Copying goes
 * through resize, which gives the target its own storage of the same word count.
 */
#include "qd_bitvector.h"

#include <algorithm>

namespace QD_UTIL {

BitVector::BitVector(const BitVector& other) { *this = other; }

BitVector& BitVector::operator=(const BitVector& other) {
  if (this == &other) return *this;
  resize(other.size_);
  if (word_count_) std::copy(other.words_.get(), other.words_.get() + word_count_, words_.get());
  return *this;
}

void BitVector::resize(unsigned size) {
  size_ = size;
  // Computed in 64 bits so that sizes near 2^32 do not wrap to few words.
  word_count_ = static_cast<unsigned>((static_cast<uint64_t>(size) + 31) / 32);
  if (word_count_ == 0) {
    words_.reset();
  } else {
    // The trailing parentheses zero the words, so resizing discards the old bits.
    words_.reset(new uint32_t[word_count_]());
  }
}

void BitVector::clear() {
  if (word_count_) std::fill(words_.get(), words_.get() + word_count_, 0u);
}

// The caller keeps i below the size. Bit 37 is bit 5 of word 1.
void BitVector::set(unsigned i, bool value) {
  uint32_t mask = 1u << (i & 31);
  if (value) {
    words_[i >> 5] |= mask;
  } else {
    words_[i >> 5] &= ~mask;
  }
}

} // namespace QD_UTIL
