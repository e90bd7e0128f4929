// The characters a numeric token is made of, with their normalised form,
// their value and their roles: the digits of every supported script, the
// Chinese multipliers, group and decimal separators, fraction marks and the
// currency, percent and sign symbols that stand before or after a number.
#ifndef QD_WSM_NUMERIC_CHAR_TABLE_H
#define QD_WSM_NUMERIC_CHAR_TABLE_H

#include <array>
#include <cstddef>
#include <cstdint>

namespace qd::wsm::internal {

enum NumericCharBits : uint8_t {
  kNumberMember = 0x01, // belongs to a number (parts 1 and 3)
  kNumberDigit = 0x02,
  kNumberMultiplier = 0x04,
  kNumberSeparator = 0x08,  // group or decimal separator
  kFractionMark = 0x10,     // part 2
  kDenominatorFirst = 0x20, // a fraction word that names the denominator first (分之)
  kAffixSymbol = 0x40,      // parts 0 and 4
};

struct NumericCharRow {
  unsigned short character;
  unsigned short normalized;
  double value; // the digit's or the multiplier's value; -1 for other rows
  uint8_t bits;
};

inline constexpr std::size_t kNumericCharRowCount = 176;

// Sorted by character.
extern const std::array<NumericCharRow, kNumericCharRowCount> kNumericCharTable;

// The row of a character (binary search), or null.
const NumericCharRow* FindNumericChar(unsigned short c);

} // namespace qd::wsm::internal

#endif
