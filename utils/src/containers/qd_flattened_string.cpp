/*
 * Packs many UTF-16 strings into one fixed block, each followed by a zero, with an array of their
 * start offsets. Append adds at the end or logs a warning and changes nothing when either array is
 * full; GetString derives a string's end from the next start.
 */
#include "qd_flattened_string.h"

#include "qd_log.h"

#include <algorithm>

namespace QD_UTIL {

FlattenedString::FlattenedString(const FlattenedString& other) { *this = other; }

FlattenedString& FlattenedString::operator=(const FlattenedString& other) {
  if (this == &other) return *this;
  std::copy(other.text_, other.text_ + other.used_, text_);
  std::copy(other.offsets_, other.offsets_ + other.count_, offsets_);
  used_ = other.used_;
  count_ = other.count_;
  return *this;
}

void FlattenedString::Append(const unsigned short* begin, const unsigned short* end) {
  // A null or reversed range becomes an empty string, which still uses an offset and a terminator.
  size_t n = (begin && end > begin) ? static_cast<size_t>(end - begin) : 0;
  if (count_ == kMaxStrings) {
    QD_Log::LogMsg(QD_Log::kWarningChannel, "Too many offsets in FlattenedString::Append (%d)\n",
                   static_cast<int>(kMaxStrings));
    return;
  }
  // The n units and their terminator must fit into the block.
  if (used_ + n > kMaxUnits - 1) {
    QD_Log::LogMsg(QD_Log::kWarningChannel, "Too many chars in FlattenedString::Append (%u)\n",
                   static_cast<unsigned>(used_ + n));
    return;
  }
  offsets_[count_++] = used_;
  std::copy(begin, begin + n, text_ + used_);
  text_[used_ + n] = 0;
  used_ += static_cast<uint32_t>(n + 1);
}

void FlattenedString::Append(const qd_ustring& s) { Append(s.data(), s.data() + s.size()); }

void FlattenedString::GetString(unsigned i, const unsigned short** begin,
                                const unsigned short** end) const {
  // i must be below count_. After "ab" and "c" the offsets are 0 and 3 and used_ is 5, so string 0
  // ends at 3 - 1 = 2, before its terminator.
  uint32_t stop = (i + 1 < count_) ? offsets_[i + 1] : used_;
  *begin = text_ + offsets_[i];
  *end = text_ + stop - 1;
}

} // namespace QD_UTIL
