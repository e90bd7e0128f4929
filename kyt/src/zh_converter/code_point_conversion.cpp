/*
 * Picks the table for a script pair and runs 16-bit units through it in one pass. The pointer the
 * first function returns can go straight to the second, null included, which then copies.
 */
#include "zh_converter/code_point_conversion.h"

#include "zh_converter/code_point_tables.h"

namespace qd::kyt::internal {

const uint16_t* QD_Q7Q_DetermineCodePointMap(uint32_t sourceScript, uint32_t destinationScript) {
  if (sourceScript == QD_Q7Q_SCRIPT_SC && destinationScript == QD_Q7Q_SCRIPT_TC_TW)
    return g_SCtoTTCMap;
  if (sourceScript == QD_Q7Q_SCRIPT_TC_TW && destinationScript == QD_Q7Q_SCRIPT_SC)
    return g_TTCtoSCMap;
  return nullptr;
}

bool QD_Q7Q_CodePointConversion(QD_Char16Buf& output, const unsigned short* first,
                                const unsigned short* last, const uint16_t* table) {
  const unsigned capacity = output.buffer ? output.length : 0;
  output.length = 0;
  // A missing buffer or zero capacity counts as a cut even for empty input; only the length has
  // been written by then.
  if (capacity == 0) return true;
  const size_t n = first && last > first ? static_cast<size_t>(last - first) : 0;
  // Equality is already a cut, because one unit is kept for the terminating zero: with capacity 4,
  // 3 units fit whole, while 4 units give 3 and true.
  const bool cut = n >= capacity;
  const size_t count = cut ? capacity - 1 : n;
  unsigned short* out = output.buffer;
  if (table) {
    for (size_t i = 0; i < count; ++i) {
      const unsigned short u = first[i];
      out[i] = u >= kZhCodePointFirst && u <= kZhCodePointLast ? table[u - kZhCodePointFirst] : u;
    }
  } else {
    for (size_t i = 0; i < count; ++i) out[i] = first[i];
  }
  out[count] = 0;
  output.length = static_cast<unsigned>(count);
  return cut;
}

} // namespace qd::kyt::internal
