// BGN romanisations of Arabic names (macrons, cedillas, dots below, modifier
// apostrophes) into vocalised Arabic script: the romanisation is rewritten
// into the input of the hyphenated reverse scheme, each word converted by the
// process-wide reverse engine, and a few endings and the lam-alef order
// repaired. English geographic words stay in Latin.
#ifndef KYT_ARABIC_BGN_TO_MSA_H
#define KYT_ARABIC_BGN_TO_MSA_H

#include <cstdint>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The NUL-terminated source into `result` (replaced); *english (may be null)
// tells whether a word was kept as English. Returns the result's length.
int BGNToMSAUnicode(const uint16_t* source, qd_ustring& result, bool* english);

// The romanisation rewritten for the reverse scheme (the first three
// passes), exposed for tests.
qd_ustring BGNNormalise(const uint16_t* source);

// True when `word` is one of the English geographic words.
bool IsEnglishGeographicWord(const qd_ustring& word);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
