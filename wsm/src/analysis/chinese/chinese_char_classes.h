// The Chinese analyzer's class word of every UTF-16 unit: which units it may
// segment, which are digits, currency, separators, white space, line breaks,
// surrogates, controls, punctuation, format characters, Chinese numerals and
// joiners of foreign runs. A unit may carry several bits.
//
// The words sit in a two-level table: index[u >> 8] is the start (counted in
// entries) of the 256-entry page of unit u in the data array; high bytes
// whose pages are equal share one page.
#ifndef QD_WSM_CHINESE_CHAR_CLASSES_H
#define QD_WSM_CHINESE_CHAR_CLASSES_H

#include <cstddef>
#include <cstdint>

namespace qd::wsm::internal {

enum ChineseCharClassBits : uint16_t {
  kClassSegmentable = 0x0001,
  kClassDigit = 0x0002,
  kClassCurrencyOrPercent = 0x0004,
  kClassNumberSeparator = 0x0008,
  kClassCurrency = 0x0010,
  kClassHorizontalSpace = 0x0020,
  kClassLineBreak = 0x0040,
  kClassHighSurrogate = 0x0080,
  kClassLowSurrogate = 0x0100,
  kClassControl = 0x0200,
  kClassPunctuation = 0x0400,
  kClassFormat = 0x0800,
  kClassChineseNumeral = 0x1000,
  kClassForeignRunJoiner = 0x2000,
};

// The distinct pages of the table (checked when the table is built).
inline constexpr std::size_t kChineseCharClassPages = 49;

struct ChineseCharClassTable {
  int16_t index[256];
  uint16_t data[kChineseCharClassPages * 256];
};

extern const ChineseCharClassTable kChineseCharClassTable;

inline uint16_t ChineseCharClass(unsigned short unit) {
  return kChineseCharClassTable.data[kChineseCharClassTable.index[unit >> 8] + (unit & 0xFF)];
}

} // namespace qd::wsm::internal

#endif
