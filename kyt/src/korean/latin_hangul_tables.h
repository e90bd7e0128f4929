// The Latin-to-Hangul tables of Revised Romanization and McCune-Reischauer.
//
// Exchanging the Hangul-to-Latin rows does not give a usable reverse: where
// several jamo share a romanisation the last row wins, so a bare "n" would
// always be the trailing ㄴ and "na" would not read as 나. These tables are
// built instead from each scheme's values by syllable position: an initial
// consonant with its vowel ("na" -> ㄴㅏ, "a" -> ㅇㅏ), and a consonant not
// followed by a vowel as a trailing consonant ("n" -> ᆫ). The longest key
// wins, so a consonant before a vowel opens the next syllable. The output is
// conjoining jamo, which the common path composes into syllables.
#ifndef KYT_KOREAN_LATIN_HANGUL_TABLES_H
#define KYT_KOREAN_LATIN_HANGUL_TABLES_H

#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

// Built on the first call and kept for the process; terminated by a null key.
const SimpleXLitMappingTable* LatinToHangulMoctTable();
const SimpleXLitMappingTable* LatinToHangulMcrTable();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
