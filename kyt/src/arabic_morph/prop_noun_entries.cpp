/*
 * Fills the shared array of proper-noun entries under a mutex, skipping the work when the last
 * fill used the same category and part of speech; another pair overwrites the entries in place.
 */
#include <mutex>

#include "arabic_morph/arab_morph_analyzer.h"

namespace arab {

arab_dictionary::DictionaryEntry MorphAnalyzer::m_PropNounEntry[kPropNounEntries];

void MorphAnalyzer::DoOneTimeInitialization(uint16_t category, uint16_t pos) {
  static std::mutex filling;
  static bool filled = false;
  static uint16_t filled_category = 0;
  static uint16_t filled_pos = 0;
  std::lock_guard<std::mutex> lock(filling);
  if (filled && filled_category == category && filled_pos == pos) return;
  // Numbers are written offset by 48, the code of '0': i = 0 gives 50, which is '2'.
  for (int i = 0; i < kPropNounEntries; ++i) {
    // One reading: the category, one segment of i + 2 units.
    const uint16_t value[] = {
        '1', static_cast<uint16_t>(category + 48),          static_cast<uint16_t>(i + 50),
        pos, arab_dictionary::DictionaryEntry::kEndOfPairs, 0};
    m_PropNounEntry[i].InitializeFromStringPtr(value, false, false, false, false);
  }
  filled = true;
  filled_category = category;
  filled_pos = pos;
}

} // namespace arab
