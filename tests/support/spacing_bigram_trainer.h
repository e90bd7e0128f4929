// Trains the Korean engine's spacing pair statistics on spaced EUC-KR text:
// for every two KS X 1001 Hangul syllables x, y that stand side by side
// ("joined") or with one run of blanks between them ("between"), and for
// every joined pair that begins a word ("before": a blank precedes it) or
// ends one ("after": a blank follows it). Blanks are space, tab, CR and
// LF; any other character breaks the pairs. Each pair's four counts are
// then scaled together so that the largest fits a byte, keeping their
// ratios (a count above 0 stays at least 1).
#ifndef QD_TEST_SUPPORT_SPACING_BIGRAM_TRAINER_H
#define QD_TEST_SUPPORT_SPACING_BIGRAM_TRAINER_H

#include <string_view>

#include "spacing_bigram_writer.h"

namespace qdtest {

SpacingBigramCounts TrainSpacingBigrams(std::string_view eucKr);

} // namespace qdtest

#endif
