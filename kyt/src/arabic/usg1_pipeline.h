// The IC romanisation (scheme 3): the forward MTS engine run between two
// rewrite tables. The Arabic table regularises the spelling the engine reads
// (teh marbuta as heh, wasla as a hamza seat, final case vowels dropped);
// the Latin tables fold the MTS letters into plain ones, capitalise the
// words and join the name particles (Ibn-, Abd-, Abu-) to the next name.
#ifndef KYT_ARABIC_USG1_PIPELINE_H
#define KYT_ARABIC_USG1_PIPELINE_H

#include <cstddef>
#include <cstdint>

#include "arabic/multi_replace.h"
#include "qd_gencstring.h"

namespace qd {
namespace kyt {
namespace internal {

extern const ARTranslateTble ICArabicTbl[18];
extern const ARTranslateTble ICRomanTbl[17];
extern const ARTranslateTble ICRomanTbl2[9];

// The IC transliteration of the Arabic run [run, run + length).
QD_UTIL::GenCStringU16 USG1(const uint16_t* run, size_t length);

// Step 5 of the pipeline: the words of an IC text capitalised in place.
void ICCapitalise(QD_UTIL::GenCStringU16& text);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
