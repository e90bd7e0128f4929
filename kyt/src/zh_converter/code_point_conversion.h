// Level-1 conversion: every unit of U+4E00..U+9FFF through a code-point
// table, every other unit (surrogates included) unchanged, so
// supplementary-plane characters pass as they are. One pass, no allocation.
#ifndef QD_KYT_ZH_CODE_POINT_CONVERSION_H
#define QD_KYT_ZH_CODE_POINT_CONVERSION_H

#include "qd_char16buf.h"
#include "qd_q7q_option_set.h"

#include <cstdint>

namespace qd::kyt::internal {

// The simplified-to-traditional table for (sc, tc-tw), the reverse one for
// (tc-tw, sc), null otherwise.
const uint16_t* QD_Q7Q_DetermineCodePointMap(uint32_t sourceScript, uint32_t destinationScript);

// Converts [first, last) into output (its length the capacity c on entry):
// all units when they are fewer than c, else the first c - 1 units; then a
// terminating zero (not counted in the length written). With c = 0 nothing
// is written. A null table copies the units unchanged. Returns true when
// the input was cut short.
bool QD_Q7Q_CodePointConversion(QD_Char16Buf& output, const unsigned short* first,
                                const unsigned short* last, const uint16_t* table);

} // namespace qd::kyt::internal

#endif
