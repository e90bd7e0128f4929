// The fixed records and the bounds check of the Chinese value record.
#include "qd_chinese_word_info.h"

#include <cstring>

const uint32_t g_NumericSynthWordInfo[5] = {1, QD_ZH_POS_NUMERIC, 0, 1, 0};
const uint32_t g_ForeignSynthWordInfo[5] = {1, QD_ZH_POS_FOREIGN, 0, 1, 0};
const uint32_t g_PunctSynthWordInfo[5] = {1, QD_ZH_POS_PUNCTUATION, 0, 8, 0};
const uint32_t g_UndefinedSynthWordInfo[5] = {1, QD_ZH_POS_UNKNOWN, 0, 1, 0};
const uint32_t g_UnknownWordInfo[5] = {1, QD_ZH_POS_TEXT_LEXICON, 0, 1, 0};

std::size_t QD_ChineseValueRecordWords(const void* record, const void* end) {
  const auto begin = reinterpret_cast<std::uintptr_t>(record);
  const auto limit = reinterpret_cast<std::uintptr_t>(end);
  if (!record || begin % 4 != 0 || limit < begin) return 0;
  const std::size_t available = (limit - begin) / 4;
  const uint32_t* words = static_cast<const uint32_t*>(record);
  if (available < 1) return 0;
  const uint32_t senses = words[0];
  if (senses == 0) return 0;
  std::size_t at = 1;
  for (uint32_t s = 0; s < senses; ++s) {
    // The sense header (part of speech, second word, cost, k), then k lengths.
    if (available - at < 4) return 0;
    const uint32_t components = words[at + 3];
    at += 4;
    if (available - at < components) return 0;
    at += components;
  }
  return at;
}
