// The property-based Japanese character classes of every UTF-16 unit, in a
// table filled once from ICU's answers: the segmenter asks them for each
// unit of each morpheme on every lattice edge, and a table look-up costs a
// fraction of ICU's property searches.
#ifndef QD_KYT_JA_ANALYZER_JAPANESE_UNIT_CLASSES_H
#define QD_KYT_JA_ANALYZER_JAPANESE_UNIT_CLASSES_H

#include <cstdint>

namespace qd::kyt::internal {

enum JapaneseUnitClass : uint8_t {
  kUnitKatakana = 1,
  kUnitHiragana = 2,
  kUnitIdeographic = 4,
  kUnitLatin = 8,
  kUnitWhiteSpace = 16,
};

// The classes of unit, asked of ICU each time.
uint8_t JapaneseUnitClassesByProperties(unsigned short unit);
// The same classes from the table (filled on first use, thread-safe).
uint8_t JapaneseUnitClasses(unsigned short unit);

} // namespace qd::kyt::internal

#endif
