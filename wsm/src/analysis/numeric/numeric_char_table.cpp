/*
 * Builds at compile time the sorted table of the characters a numeric token knows, and looks
 * characters up in it. The rows are written by role through small functions that set the value and
 * role bits, and SortedRows then puts them in character order. Static assertions stop the build
 * when the row count is wrong or a character occurs twice. FindNumericChar depends on that order
 * for its binary search and returns null for a character without a row.
 */
#include "analysis/numeric/numeric_char_table.h"

#include <algorithm>

namespace qd::wsm::internal {

namespace {

// Digits of all the listed scripts normalise to ASCII: Digit(0x4E09, 3) gives the form '3', the
// value 3 and the member and digit bits. value must be 0 to 9, because it is added to '0'.
constexpr NumericCharRow Digit(unsigned short c, int value) {
  return {c, static_cast<unsigned short>(u'0' + value), static_cast<double>(value),
          kNumberMember | kNumberDigit};
}
// A multiplier keeps its own character as its normalised form; its effect comes from value, which
// ReadMultiplierNumber reads. Values below 10000 are used there as whole factors. From 10000 up
// only the exponent is used, so such a value must be an exact power of ten.
constexpr NumericCharRow Multiplier(unsigned short c, double value) {
  return {c, c, value, kNumberMember | kNumberMultiplier};
}
// The member bit keeps a separator inside the number, so it does not end the run of digits. The
// value -1 marks a row that has no numeric value.
constexpr NumericCharRow Separator(unsigned short c, unsigned short normalized) {
  return {c, normalized, -1, kNumberMember | kNumberSeparator};
}
// Without the member bit, a fraction mark ends the number before it and lets part 2 of the token
// begin.
constexpr NumericCharRow FractionMarkRow(unsigned short c) { return {c, u'/', -1, kFractionMark}; }
// Normalises to '/' like the plain marks, so the normalised text no longer shows which number came
// first. The extra bit carries that to QD_NumericToken::parse, which puts the numbers in order.
constexpr NumericCharRow FractionWord(unsigned short c) {
  return {c, u'/', -1, kFractionMark | kDenominatorFirst};
}
// The separate normalised form folds variants into one symbol: the fullwidth percent sign 0xFF05
// comes out as '%'. Having neither the member nor the fraction bit, an affix symbol ends a number
// or a fraction mark.
constexpr NumericCharRow Affix(unsigned short c, unsigned short normalized) {
  return {c, normalized, -1, kAffixSymbol};
}
constexpr NumericCharRow Affix(unsigned short c) { return Affix(c, c); }

// The rows by role, as they are easiest to read and check.
// clang-format off
constexpr NumericCharRow kRowsByRole[] = {
    // Digits: ASCII, Arabic-Indic, Extended Arabic-Indic, Devanagari,
    // Hangzhou, fullwidth, and the Chinese forms (plain, financial, variant).
    Digit(0x0030, 0), Digit(0x004F, 0), Digit(0x0660, 0), Digit(0x06F0, 0), Digit(0x0966, 0),
    Digit(0x25CB, 0), Digit(0x3007, 0), Digit(0x96F6, 0), Digit(0xFF10, 0), Digit(0xFF2F, 0),
    Digit(0xFFEE, 0),
    Digit(0x0031, 1), Digit(0x0661, 1), Digit(0x06F1, 1), Digit(0x0967, 1), Digit(0x3021, 1),
    Digit(0x4E00, 1), Digit(0x58F1, 1), Digit(0x58F9, 1), Digit(0x5F0C, 1), Digit(0xFF11, 1),
    Digit(0x0032, 2), Digit(0x0662, 2), Digit(0x06F2, 2), Digit(0x0968, 2), Digit(0x3022, 2),
    Digit(0x4E24, 2), Digit(0x4E8C, 2), Digit(0x5169, 2), Digit(0x5F0D, 2), Digit(0x5F10, 2),
    Digit(0x8CAE, 2), Digit(0x8CB3, 2), Digit(0x8D30, 2), Digit(0xFF12, 2),
    Digit(0x0033, 3), Digit(0x0663, 3), Digit(0x06F3, 3), Digit(0x0969, 3), Digit(0x3023, 3),
    Digit(0x4E09, 3), Digit(0x53C1, 3), Digit(0x53C2, 3), Digit(0x53C3, 3), Digit(0x53C4, 3),
    Digit(0x5F0E, 3), Digit(0xFF13, 3),
    Digit(0x0034, 4), Digit(0x0664, 4), Digit(0x06F4, 4), Digit(0x096A, 4), Digit(0x3024, 4),
    Digit(0x56DB, 4), Digit(0x8086, 4), Digit(0xFF14, 4),
    Digit(0x0035, 5), Digit(0x0665, 5), Digit(0x06F5, 5), Digit(0x096B, 5), Digit(0x3025, 5),
    Digit(0x4E94, 5), Digit(0x4F0D, 5), Digit(0xFF15, 5),
    Digit(0x0036, 6), Digit(0x0666, 6), Digit(0x06F6, 6), Digit(0x096C, 6), Digit(0x3026, 6),
    Digit(0x516D, 6), Digit(0x9646, 6), Digit(0x9678, 6), Digit(0xFF16, 6),
    Digit(0x0037, 7), Digit(0x0667, 7), Digit(0x06F7, 7), Digit(0x096D, 7), Digit(0x3027, 7),
    Digit(0x4E03, 7), Digit(0x67D2, 7), Digit(0xFF17, 7),
    Digit(0x0038, 8), Digit(0x0668, 8), Digit(0x06F8, 8), Digit(0x096E, 8), Digit(0x3028, 8),
    Digit(0x516B, 8), Digit(0x634C, 8), Digit(0xFF18, 8),
    Digit(0x0039, 9), Digit(0x0669, 9), Digit(0x06F9, 9), Digit(0x096F, 9), Digit(0x3029, 9),
    Digit(0x4E5D, 9), Digit(0x7396, 9), Digit(0xFF19, 9),
    // Multipliers.
    Multiplier(0x3038, 10), Multiplier(0x3039, 20), Multiplier(0x303A, 30),
    Multiplier(0x4E07, 1e4), Multiplier(0x4EAC, 1e16), Multiplier(0x4EBF, 1e8),
    Multiplier(0x4EDF, 1000), Multiplier(0x4F70, 100), Multiplier(0x5104, 1e8),
    Multiplier(0x5146, 1e12), Multiplier(0x5341, 10), Multiplier(0x5343, 1000),
    Multiplier(0x5345, 30), Multiplier(0x5793, 1e20), Multiplier(0x5EFF, 20),
    Multiplier(0x62FE, 10), Multiplier(0x767E, 100), Multiplier(0x842C, 1e4),
    // Separators written as ',' and as '.'.
    Separator(0x002C, u','), Separator(0x060C, u','), Separator(0x066C, u','),
    Separator(0x3001, u','), Separator(0xFE50, u','), Separator(0xFE51, u','),
    Separator(0xFF0C, u','), Separator(0xFF64, u','),
    Separator(0x002E, u'.'), Separator(0x066B, u'.'), Separator(0x06D4, u'.'),
    Separator(0x3002, u'.'), Separator(0x70B9, u'.'), Separator(0x9EDE, u'.'),
    Separator(0xFE52, u'.'), Separator(0xFF0E, u'.'), Separator(0xFF61, u'.'),
    // Fraction marks and the fraction words that name the denominator first.
    FractionMarkRow(0x002F), FractionMarkRow(0x2044), FractionMarkRow(0x2215),
    FractionWord(0x306E), FractionWord(0x4E4B), FractionWord(0x5206),
    // Affix symbols kept as they are, then those written as another one.
    Affix(0x0024), Affix(0x0025), Affix(0x002B), Affix(0x002D), Affix(0x00A2), Affix(0x00A3),
    Affix(0x00A4), Affix(0x00A5), Affix(0x09F2), Affix(0x09F3), Affix(0x0E3F), Affix(0x17DB),
    Affix(0x2030), Affix(0x2031), Affix(0x20A0), Affix(0x20A1), Affix(0x20A2), Affix(0x20A3),
    Affix(0x20A4), Affix(0x20A5), Affix(0x20A6), Affix(0x20A7), Affix(0x20A8), Affix(0x20A9),
    Affix(0x20AA), Affix(0x20AB), Affix(0x20AC), Affix(0x20AD), Affix(0x20AE), Affix(0x20AF),
    Affix(0x066A, u'%'), Affix(0xFE6A, u'%'), Affix(0xFF05, u'%'), Affix(0x2212, u'-'),
    Affix(0xFF0D, u'-'), Affix(0xFE69, u'$'), Affix(0xFF04, u'$'), Affix(0xFF0B, u'+'),
    Affix(0xFFE5, 0x00A5),
};
// clang-format on
static_assert(sizeof kRowsByRole / sizeof kRowsByRole[0] == kNumericCharRowCount,
              "every character of a numeric token has its row");

// An insertion sort evaluated by the compiler: row i goes into the i rows already in order, and
// larger ones move up one place. The twelfth row, 0x0031, moves ten rows from 0x004F on and lands
// at index 1, behind 0x0030.
constexpr std::array<NumericCharRow, kNumericCharRowCount> SortedRows() {
  std::array<NumericCharRow, kNumericCharRowCount> rows{};
  for (std::size_t i = 0; i < kNumericCharRowCount; ++i) {
    std::size_t j = i;
    // The test j > 0 has to come first, as rows[j - 1] does not exist at 0. Equal characters are
    // not moved past each other and end up as neighbours, where StrictlyAscending finds them.
    for (; j > 0 && rows[j - 1].character > kRowsByRole[i].character; --j) rows[j] = rows[j - 1];
    rows[j] = kRowsByRole[i];
  }
  return rows;
}

constexpr bool StrictlyAscending(const std::array<NumericCharRow, kNumericCharRowCount>& rows) {
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Equal neighbours fail as well as reversed ones. Comparing neighbours is enough, since the
    // order carries over from row to row.
    if (rows[i - 1].character >= rows[i].character) return false;
  }
  return true;
}

} // namespace

// The extern declaration in the header gives this constant external linkage. Its value is fixed at
// compile time, so lookups made while other static objects are being constructed already find it
// filled.
constexpr std::array<NumericCharRow, kNumericCharRowCount> kNumericCharTable = SortedRows();
// The count assertion catches a row added or removed without changing kNumericCharRowCount; this
// one catches a character entered under two roles.
static_assert(StrictlyAscending(kNumericCharTable), "a character has two rows");

// The pointer refers to the static table, so it stays valid for the whole program and must not be
// freed.
const NumericCharRow* FindNumericChar(unsigned short c) {
  const auto it = std::lower_bound(
      kNumericCharTable.begin(), kNumericCharTable.end(), c,
      [](const NumericCharRow& row, unsigned short key) { return row.character < key; });
  // The search stops at the first row that is not below c, which may be the end or a larger
  // character: 'A' (0x0041) stops at the row of 0x004F and gives null. The end has to be tested
  // before the row is read.
  return it != kNumericCharTable.end() && it->character == c ? &*it : nullptr;
}

} // namespace qd::wsm::internal
