// Sizes of the reading buffer and the bounds check of reading records.
#include "qd_chinese_reading.h"

#include <cstddef>

// Counts an entry plus 8 bytes, or four 16-bit units, of text per reading. The 64-bit product
// keeps a large count from wrapping to a small size.
uint64_t QD_Reading_ArrayMinimumSize(uint32_t count) {
  return offsetof(QD_Reading_Array, readings) + uint64_t{count} * (sizeof(QD_Reading) + 8);
}

// A record is two size words and then r * s codes: 2 readings of 3 syllables need 8 words. The
// product is taken in 64 bits so that it cannot wrap, and the outputs are set only on success.
bool QD_ChineseReadingRecordFits(const void* record, const void* end, uint32_t& readings,
                                 uint32_t& syllables) {
  const auto begin = reinterpret_cast<std::uintptr_t>(record);
  const auto limit = reinterpret_cast<std::uintptr_t>(end);
  if (!record || begin % 4 != 0 || limit < begin) return false;
  const uint64_t available = (limit - begin) / 4;
  if (available < 2) return false;
  const uint32_t* words = static_cast<const uint32_t*>(record);
  const uint32_t r = words[0];
  const uint32_t s = words[1];
  if (r == 0 || s == 0) return false;
  if (uint64_t{r} * s > available - 2) return false;
  readings = r;
  syllables = s;
  return true;
}
