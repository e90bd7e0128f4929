// Two of the steps the sentence level runs over every word after
// selection: the particles a contraction shortened written out again (서
// for 에서, 게 for 에게), and the conversion of the candidates' texts back
// to EUC-KR for output.
#ifndef QD_HWR_ENGINE_SENTENCE_FINISHING_H
#define QD_HWR_ENGINE_SENTENCE_FINISHING_H

#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Every candidate of every word with a particle whose josaVariant is 4 or
// 7 or whose josaNormal is 1 gets 에 in front of it (engine text); a
// particle with no room for it stays as it is.
void RestoreContractedParticles(SentenceRecord* sentence);

// A word of status 'H' (its texts are EUC-KR already) becomes 'S'; in the
// other words every candidate's stem (except for tag 'Q', whose symbols
// stayed in the input code), particle, ending and auxiliary are converted
// from engine text to EUC-KR.
void ConvertCandidateTexts(SentenceRecord* sentence);

} // namespace qd::hwr::engine

#endif
