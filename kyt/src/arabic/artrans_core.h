// The core of the numbered-scheme interface: the whole Latin text of a
// source by one scheme, before it is copied into the caller's buffer.
//
// Building the full text first (rather than writing word by word into the
// caller's buffer) makes counting and writing one computation, so the count
// is exact, every word is handled whatever its length, and a short buffer
// receives a terminated prefix of the same text.
#ifndef KYT_ARABIC_ARTRANS_CORE_H
#define KYT_ARABIC_ARTRANS_CORE_H

#include <cstddef>
#include <cstdint>

#include "arabic/forward_transliteration.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Sources of this many units or more are refused: the engines' counts and
// the rewrites' growth stay far inside 32 bits below it.
constexpr size_t kMaxArtransSource = size_t{1} << 25;

// Arabic letters that start and make up a word: U+0621..U+0671 and the
// five Persian letters.
constexpr bool IsArtransLetter(uint16_t u) {
  return (u >= 0x0621 && u <= 0x0671) || u == 0x067E || u == 0x0686 || u == 0x0698 || u == 0x06A4 ||
         u == 0x06AF;
}

// The Latin text of `count` units by `scheme` (0..5) with option word
// `flags`; `engine` runs scheme 2. For schemes 0 and 1 the name-style pass
// is not applied here (see ApplyNameStyle).
qd_ustring ARTRANS_1(const ForwardArabicTransliteration& engine, int scheme, int flags,
                     const uint16_t* source, size_t count);

// The capitalisation pass of scheme 0 or 1, when `flags` asks for it.
void ApplyNameStyle(int scheme, int flags, qd_ustring& text);

// Scheme 2 with option 0x8 or 0x10: the a-umlaut spelled out, and with 0x10
// the letter case inverted.
qd_ustring QuendalExpansion(const ForwardArabicTransliteration& engine, int flags,
                            const uint16_t* source, size_t count);

// Pieces of the word loop, exposed for their tests.
bool ARTRANSAmrp(const uint16_t* word, size_t length);
// Scheme 0, on the word that starts at `begin` of `text`: drops an
// apostrophe or backquote unless it follows an ASCII letter of the word and
// precedes a lower-case one.
void FilterFBISApostrophes(qd_ustring& text, size_t begin);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
