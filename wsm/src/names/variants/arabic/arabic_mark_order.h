// The order of the marks on a doubled Arabic letter. The readers of this
// library (the spelling engine, the phonic signatures) expect the shadda
// straight after its letter and the vowel after it: letter, shadda, fatha.
// Canonical order (NFC, NFD) is the other way round for the short vowels
// and the tanween, whose combining classes (27 to 32) are below shadda's
// (33), so a name typed normally reads letter, fatha, shadda. These helpers
// put such a shadda back in front, as the translator library does before it
// transliterates.
#ifndef QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_MARK_ORDER_H
#define QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_MARK_ORDER_H

#include <cstddef>

namespace QDNM {

// The marks a shadda moves in front of: the tanween and the short vowels
// (U+064B..U+0650) and sukun (U+0652).
bool IsMarkAfterShadda(unsigned short unit);

// True when some shadda of the length units follows one of those marks.
bool NeedsShaddaFirst(const unsigned short* text, std::size_t length);

// In place: each shadda moves in front of the run of those marks just
// before it. Nothing else moves, so text already in that order, and the
// offsets of letters and words, are unchanged.
void PutShaddaFirst(unsigned short* text, std::size_t length);

} // namespace QDNM

#endif
