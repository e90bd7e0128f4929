// Word-level tests that the Arabic letter engines share: the proclitic
// prefixes (conjunctions and prepositions written onto the next word) and
// the particle "law" (if).
#ifndef KYT_ARABIC_PROCLITICS_H
#define KYT_ARABIC_PROCLITICS_H

#include <cstddef>
#include <cstdint>

namespace qd {
namespace kyt {
namespace internal {

// True when the n units are exactly an optional conjunction (waw, feh or lam,
// each with an optional fatha) followed by an optional preposition (beh or
// lam with an optional kasra, kaf or seen with an optional fatha), or lam and
// kasra; n = 0 is never valid. `second` receives the offset of the
// preposition when a conjunction stands before it, else 0.
bool ValidArabicPrefixSequence(const uint16_t* units, int n, int& second);

// At `pos` of the units [begin, end): an optional fatha, a waw and an
// optional sukun ending the word (the unit after them is not Arabic). Returns
// their number, else 0.
int match_law(const uint16_t* pos, const uint16_t* end);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
