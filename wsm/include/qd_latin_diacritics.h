// The de-diacritisation table of Latin letters: for the code units of
// U+00C0..U+00FD, U+0100..U+01FF, U+1E00..U+1EFF, U+2018 and U+02BC, the
// plain ASCII character that stands for them ('?' where a unit has no plain
// letter). The matchers' diacritic stripping and the translator's word
// preparation share it.
#ifndef QD_LATIN_DIACRITICS_H
#define QD_LATIN_DIACRITICS_H

#include "qd_wsm_export.h"

namespace QDNM {

// The replacement of the unit, or 0 when the unit lies in no range of the
// table.
QD_WSM_EXPORT unsigned short LatinDiacriticReplacement(unsigned short unit);

// Combining diacritical marks, U+0300..U+036F.
inline bool IsCombiningDiacritic(unsigned short unit) { return unit >= 0x300 && unit <= 0x36F; }

} // namespace QDNM

#endif
