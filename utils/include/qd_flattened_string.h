// Up to 1024 UTF-16 strings packed one after another into one fixed block,
// so that a list of short strings can be kept and copied by value without
// any allocation.
#ifndef QD_FLATTENED_STRING_H
#define QD_FLATTENED_STRING_H

#include "qd_ustring.h"
#include "qd_utils_export.h"

#include <cstdint>

namespace QD_UTIL {

class QD_UTILS_EXPORT FlattenedString {
 public:
  enum { kMaxUnits = 8192, kMaxStrings = 1024 };

  FlattenedString() = default;
  // Copies only the part of the block in use.
  FlattenedString(const FlattenedString& other);
  FlattenedString& operator=(const FlattenedString& other);

  // Stores [begin, end) as a new string followed by a zero unit. When the
  // block has no room left (1024 strings, or more than 8191 units in use
  // afterwards) a warning is logged on channel 0 and nothing is stored.
  void Append(const unsigned short* begin, const unsigned short* end);
  void Append(const qd_ustring& s);
  void Clear() { used_ = count_ = 0; }

  unsigned Count() const { return count_; }
  unsigned Used() const { return used_; }

  // Indices are not checked: i must be below Count().
  const unsigned short* GetString(unsigned i) const { return text_ + offsets_[i]; }
  // end is string i's terminator (the exclusive end).
  void GetString(unsigned i, const unsigned short** begin, const unsigned short** end) const;

 private:
  uint16_t text_[kMaxUnits];
  uint32_t used_ = 0;
  uint32_t offsets_[kMaxStrings];
  uint32_t count_ = 0;
};

} // namespace QD_UTIL

#endif
