// The output side of the Arabic letter engines: a count of every unit the
// full output needs, and the caller's buffer, which receives the leading
// units that fit.
//
// The engines write in small all-or-nothing groups of one to three units; a
// group is stored in the caller's buffer only while everything before it was
// stored and one unit stays free behind it for the terminator. The full
// output is kept as well, because a few rules look back at or rewrite what
// the current word wrote (a blank inserted after a proclitic, a unit taken
// back); keeping it makes counting mode, a short buffer and a large one see
// the same text.
#ifndef KYT_ARABIC_LETTER_OUTPUT_H
#define KYT_ARABIC_LETTER_OUTPUT_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qd {
namespace kyt {
namespace internal {

class LetterOutput {
 public:
  // `output` may be null (counting); `capacity` counts units, terminator
  // included.
  LetterOutput(uint16_t* output, int capacity) : output_(output), capacity_(capacity) {}

  void Put(const uint16_t* units, size_t n);
  void Put1(uint16_t c) { Put(&c, 1); }
  void Put(std::u16string_view text) {
    Put(reinterpret_cast<const uint16_t*>(text.data()), text.size());
  }

  // Units of the full output so far.
  size_t Count() const { return full_.size(); }
  uint16_t At(size_t pos) const { return pos < full_.size() ? full_[pos] : 0; }
  // Inserts a blank at `pos` (at most Count()).
  void InsertBlank(size_t pos);
  // Forgets the last n units (at most Count()).
  void TakeBack(size_t n);
  void ReplaceLast(uint16_t c) {
    if (!full_.empty()) full_.back() = c;
  }
  // Stores the units that fit and the terminator into the caller's buffer.
  void Finish() const;

 private:
  bool Writing() const { return output_ != nullptr && capacity_ > 0; }
  // The units the caller's buffer can take before its terminator.
  size_t Room() const { return Writing() ? static_cast<size_t>(capacity_) - 1 : 0; }

  uint16_t* output_;
  int capacity_;
  std::vector<uint16_t> full_;
  size_t fit_ = 0; // leading units of full_ that the caller's buffer receives
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
