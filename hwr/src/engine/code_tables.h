// The engine's constant code conversion tables, generated at build time by
// tools/gen_korean_code_tables.py from glibc's EUC-KR, CP949 and JOHAB
// charmaps (and, for the Hanja readings, Unihan's kHangul and libhangul's
// hanja list). Each entry is one 16-bit code, high byte first in text.
#ifndef QD_HWR_ENGINE_CODE_TABLES_H
#define QD_HWR_ENGINE_CODE_TABLES_H

#include <cstdint>

namespace qd::hwr::engine {

// Johab code of each KS X 1001 Hangul syllable: (lead - 0xB0) * 94 + (trail - 0xA1).
extern const std::uint16_t kKsHangulToCombination[2350];
// Johab code of each CP949 extension syllable, 0x3F3F where the position is
// no character: area 1 (lead - 0x81) * 190 + (trail - 0x41), area 2
// (lead - 0xA1) * 96 + (trail - 0x41).
extern const std::uint16_t kCp949Area1ToCombination[6080];
extern const std::uint16_t kCp949Area2ToCombination[3648];
// The two engine-text bytes replacing each KS X 1001 symbol of rows
// 0xA1-0xAC: (lead - 0xA1) * 94 + (trail - 0xA1).
extern const std::uint16_t kKsSymbolToEngineText[1128];
// EUC-KR code of the Hangul reading of each KS X 1001 Hanja:
// (lead - 0xCA) * 94 + (trail - 0xA1).
extern const std::uint16_t kHanjaReading[4888];
// CP949 code of each Johab code 0x8861-0xD3BD, 0x3F3F for none.
extern const std::uint16_t kCombinationToCp949[19293];
// KS X 1001 code of each Johab symbol code 0xD931-0xDEF1, the filler 0xA4D4
// where none corresponds.
extern const std::uint16_t kCombinationSymbolToKs[1473];

} // namespace qd::hwr::engine

#endif
