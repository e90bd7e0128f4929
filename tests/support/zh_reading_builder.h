// The Chinese reading dictionary for tests, built from public data:
// Unihan's kMandarin (first reading) and kHanyuPinyin (further readings)
// for single ideographs of the BMP, jieba's words read character by
// character with each character's first reading, and a few hand-checked
// polyphone words (银行 yín háng, 方案 fāng àn) in place of that guess.
// Readings that no syllable code holds (m, ng, ê ...) are left out; a
// character without any holdable reading gets no entry.
#ifndef QD_TEST_SUPPORT_ZH_READING_BUILDER_H
#define QD_TEST_SUPPORT_ZH_READING_BUILDER_H

#include <map>
#include <string>
#include <vector>

namespace qdtest {

struct ZhReadings {
  // Every holdable reading of each character as Unihan writes it, the
  // first kMandarin reading first, without repeats.
  std::map<char16_t, std::vector<std::u16string>> characters;
  // The first kMandarin reading of each character, holdable or not.
  std::map<char16_t, std::u16string> mandarin;
  // Whole words with their readings (R readings of S syllables each).
  std::map<std::u16string, std::vector<std::vector<std::u16string>>> words;
};

// Built once per program from Unihan (QD_UNICODE_DATA_DIR) and jieba.
const ZhReadings& UnihanJiebaReadings();
// The image of a reading dictionary of those readings.
std::string BuildZhReadingDictionary(const ZhReadings& readings);

} // namespace qdtest

#endif
