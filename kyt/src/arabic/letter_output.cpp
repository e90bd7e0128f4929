#include "arabic/letter_output.h"

#include <algorithm>

namespace qd {
namespace kyt {
namespace internal {

void LetterOutput::Put(const uint16_t* units, size_t n) {
  // A group fits when the units before it fit and it leaves the terminator's
  // unit free (capacity - count > n).
  if (fit_ == full_.size() && full_.size() + n <= Room()) fit_ += n;
  full_.insert(full_.end(), units, units + n);
}

void LetterOutput::InsertBlank(size_t pos) {
  pos = std::min(pos, full_.size());
  const bool all_fit = fit_ == full_.size();
  full_.insert(full_.begin() + static_cast<std::ptrdiff_t>(pos), uint16_t{' '});
  // The stored prefix moves right by one within the room; when it was cut
  // before `pos`, the blank lies outside it.
  if (pos < fit_ || (pos == fit_ && all_fit)) fit_ = std::min(fit_ + 1, Room());
}

void LetterOutput::TakeBack(size_t n) {
  n = std::min(n, full_.size());
  full_.resize(full_.size() - n);
  fit_ = std::min(fit_, full_.size());
}

void LetterOutput::Finish() const {
  if (!Writing()) return;
  std::copy(full_.begin(), full_.begin() + static_cast<std::ptrdiff_t>(fit_), output_);
  output_[fit_] = 0;
}

} // namespace internal
} // namespace kyt
} // namespace qd
