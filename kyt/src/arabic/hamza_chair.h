// The seat of a hamza at a place in an Arabic word, by the rules of hamza
// writing: a word-final hamza sits on the letter of the short vowel before
// it, a hamza after a long vowel stands alone, and a medial hamza takes the
// seat of the stronger of its own vowel and the vowel before it (kasra over
// damma over fatha).
#ifndef KYT_ARABIC_HAMZA_CHAIR_H
#define KYT_ARABIC_HAMZA_CHAIR_H

#include <cstdint>

namespace qd {
namespace kyt {
namespace internal {

// `hamza` points at a hamza letter (any seat form) inside [wordStart, end);
// units outside that range are never read. Returns hamza U+0621, alef-hamza
// U+0623, waw-hamza U+0624, yeh-hamza U+0626, alef madda U+0622 (the hamza
// fused with a following fatha and alef; *fused is then true), or the unit at
// `hamza` when the rules do not decide. *fused is false otherwise; `fused`
// may be null.
uint16_t HamzaChair(const uint16_t* wordStart, const uint16_t* hamza, const uint16_t* end,
                    bool* fused);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
