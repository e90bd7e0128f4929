// NFC and NFKD for the texts the Korean translators mostly meet, without the
// general normalizer: ASCII, Hangul syllables and conjoining jamo, whose
// composition is arithmetic, and the McCune-Reischauer vowels o and u with
// a breve (U+0306). Any other unit sends the text to the general
// normalizer, so the results always equal BaseTranslator's.
#ifndef KYT_KOREAN_HANGUL_NORMALIZATION_H
#define KYT_KOREAN_HANGUL_NORMALIZATION_H

#include <cstddef>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

qd_ustring composeKorean(const qd_ustring& text);
qd_ustring decomposeKorean(const qd_ustring& text);
// NFC by the quick path alone, moving the ascending offsets into the text
// with it (an offset inside a composed syllable goes to its end). False,
// with the offsets unchanged, when the text needs the general normalizer.
bool composeKoreanQuickly(const qd_ustring& text, qd_ustring& out, std::vector<size_t>& offsets);
// Whether NFKD leaves the text as it is by the quick path: ASCII and
// conjoining jamo only.
bool isDecomposedKorean(const qd_ustring& text);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
