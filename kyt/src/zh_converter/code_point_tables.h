// The converter's code-point tables, generated at build time from Unihan's
// kTraditionalVariant and kSimplifiedVariant
// (tools/gen_zh_code_point_tables.py): entry i holds the unit that replaces
// U+4E00 + i.
#ifndef QD_KYT_ZH_CODE_POINT_TABLES_H
#define QD_KYT_ZH_CODE_POINT_TABLES_H

#include <cstdint>

namespace qd::kyt::internal {

constexpr uint16_t kZhCodePointFirst = 0x4E00;
constexpr uint16_t kZhCodePointLast = 0x9FFF;
constexpr unsigned kZhCodePointTableSize = kZhCodePointLast - kZhCodePointFirst + 1;

// Simplified into traditional, and traditional into simplified.
extern const uint16_t g_SCtoTTCMap[kZhCodePointTableSize];
extern const uint16_t g_TTCtoSCMap[kZhCodePointTableSize];

} // namespace qd::kyt::internal

#endif
