// Pinyin letters for the Wade-Giles conversion of readings: the scan that
// cuts a reading into syllables. The conversion itself and the IC rule for
// double surnames are ZHTranslator's (zh_wade_giles.cpp).
#ifndef KYT_NAME_TRANSLATORS_ZH_WADE_GILES_H
#define KYT_NAME_TRANSLATORS_ZH_WADE_GILES_H

#include <cstddef>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// "A".."Z", "a".."z" and U+00FC.
bool isPinyinLetter(unsigned short unit);

// The first index at or after start, below limit, whose unit is a pinyin
// letter (lettersWanted false: skip the rest) or is not one (lettersWanted
// true: skip the letters); limit when there is none, and at once when start
// is not below it. The limit is clamped to the text.
size_t skipPinyin(bool lettersWanted, size_t start, const qd_ustring& text, size_t limit);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
