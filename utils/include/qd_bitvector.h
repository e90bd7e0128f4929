// A resizable array of bits kept in 32-bit words; bit i is bit i % 32 of
// word i / 32, counted from the least significant bit.
#ifndef QD_BITVECTOR_H
#define QD_BITVECTOR_H

#include "qd_utils_export.h"

#include <cstdint>
#include <memory>

namespace QD_UTIL {

class QD_UTILS_EXPORT BitVector {
 public:
  BitVector() = default;
  explicit BitVector(unsigned size) { resize(size); }
  BitVector(const BitVector& other);
  BitVector& operator=(const BitVector& other);
  ~BitVector() = default;

  // Discards the content: afterwards size bits, all 0 (no words for 0).
  void resize(unsigned size);
  // Sets every bit to 0 and keeps the size.
  void clear();

  // Indices are not checked: i must be below size().
  bool get(unsigned i) const { return (words_[i >> 5] >> (i & 31)) & 1u; }
  bool operator[](unsigned i) const { return get(i); }
  void set(unsigned i, bool value);
  unsigned size() const { return size_; }
  unsigned word_count() const { return word_count_; }

 private:
  std::unique_ptr<uint32_t[]> words_;
  unsigned size_ = 0;
  unsigned word_count_ = 0;
};

} // namespace QD_UTIL

#endif
