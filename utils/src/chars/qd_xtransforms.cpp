// Single-unit foldings over the generated folding tables, and the kana
// foldings, which are plain offsets between the hiragana and katakana blocks.
#include "qd_xtransforms.h"

#include "chars/folding_tables.h"

using namespace qd_folding;

namespace {

// The distance from a hiragana to its katakana.
constexpr unsigned short kKanaOffset = 0x60;

unsigned short Mapped(const Bmp2<std::uint16_t>& table, unsigned short unit) {
  const std::uint16_t mapped = table.Get(unit);
  return mapped != 0 ? mapped : unit;
}

} // namespace

namespace QD_UTIL {

unsigned short ToUppercase16(unsigned short unit) { return Mapped(kUpperTable, unit); }
unsigned short ToLowercase16(unsigned short unit) { return Mapped(kLowerTable, unit); }
unsigned short ToHalfwidth16(unsigned short unit) { return Mapped(kHalfwidthTable, unit); }
unsigned short ToFullwidth16(unsigned short unit) { return Mapped(kFullwidthTable, unit); }

// The small ka and ke U+3095-U+3096 are left as they are.
unsigned short ToKatakana16(unsigned short unit) {
  if ((unit >= 0x3041 && unit <= 0x3094) || unit == 0x309D || unit == 0x309E)
    return unit + kKanaOffset;
  return unit;
}

// Halfwidth katakana are widened first. The small katakana ka and ke become
// the full-size hiragana ka and ke.
unsigned short ToHiragana16(unsigned short unit) {
  if (unit >= 0xFF66 && unit <= 0xFF9D) unit = Mapped(kFullwidthTable, unit);
  if ((unit >= 0x30A1 && unit <= 0x30F4) || unit == 0x30FD || unit == 0x30FE)
    return unit - kKanaOffset;
  if (unit == 0x30F5) return 0x304B;
  if (unit == 0x30F6) return 0x3051;
  return unit;
}

unsigned short StripDiacritics16(unsigned short unit) { return kStripDiacriticsTable.Get(unit); }

unsigned short ToGenericWidth16(unsigned short unit) {
  if (unit == 0x3000) return 0x0020;
  return kGenericWidthTable.Get(unit);
}

unsigned short ToGenericCase16(unsigned short unit) { return kGenericCaseTable.Get(unit); }

// Unlike ToKatakana16 this folds the small ke U+3096, but the small ka
// U+3095 is left as it is.
unsigned short ToGenericKana16(unsigned short unit) {
  if ((unit >= 0x3041 && unit <= 0x3094) || unit == 0x3096 || unit == 0x309D || unit == 0x309E)
    return unit + kKanaOffset;
  return unit;
}

} // namespace QD_UTIL
