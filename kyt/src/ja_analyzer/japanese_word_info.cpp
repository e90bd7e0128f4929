// The fixed dictionary values and the bounds check of a dictionary value.
#include "qd_japanese_word_info.h"

namespace QD_JapaneseWordInfo {
// count, POS, SUBPOS, CONJUG, FLAGS, ncomp
const uint32_t g_NumericWordInfo[6] = {1, 0x1000, 0, 0, 0, 0};
const uint32_t g_OtherWordInfo[6] = {1, 0x10000, 0, 0, 0, 0};
const uint32_t g_ChauVerbWordInfo[6] = {1, 0x20, 0x1000, 0x101FF, 0, 0};
const uint32_t g_ChauVerbWordInfo2[6] = {1, 0x40000, 0, 0x100, 0, 0};
const uint32_t g_UnknownWordInfo[6] = {1, 0x4000000, 0x40000, 0, 0, 0};
const uint32_t g_UnknownWordInfoCmpd[6] = {1, 0x4000000, 0x40000, 0, 1, 0};
} // namespace QD_JapaneseWordInfo

// Returns how many 32-bit words the value occupies, or 0 if it is null, misaligned or runs past
// end.
std::size_t QD_JapaneseValueWords(const void* value, const void* end) {
  using QD_JapaneseWordInfo::kMaxComponents;
  using QD_JapaneseWordInfo::kRecordHeaderWords;
  const auto begin = reinterpret_cast<std::uintptr_t>(value);
  const auto limit = reinterpret_cast<std::uintptr_t>(end);
  if (!value || begin % 4 != 0 || limit < begin) return 0;
  const std::size_t available = (limit - begin) / 4;
  if (available < 1) return 0;
  const uint32_t* words = static_cast<const uint32_t*>(value);
  const uint32_t records = words[0];
  std::size_t at = 1;
  for (uint32_t r = 0; r < records; ++r) {
    // at never exceeds available, so the subtraction cannot wrap; comparing differences also
    // avoids overflow from a huge component count. One record with two components takes 1 + 5 + 2
    // = 8 words, and with only 7 available the result is 0.
    if (available - at < kRecordHeaderWords) return 0;
    const uint32_t components = words[at + 4];
    at += kRecordHeaderWords;
    if (components > kMaxComponents || available - at < components) return 0;
    at += components;
  }
  // At least 1 even for a value with no records, so 0 stays free to mean a bad value.
  return at;
}
