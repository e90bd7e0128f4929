// Small edits of a candidate's stem as syllable codes, shared by the steps
// that restore predicate stems: read the stem's codes, write them back,
// and append a copy of a candidate before it is changed.
#ifndef QD_HWR_ENGINE_STEM_EDITS_H
#define QD_HWR_ENGINE_STEM_EDITS_H

#include "engine/combination_code.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// Room for the codes of a stem and their 0.
constexpr int kStemCodeCapacity = kStemCapacity / 2 + 1;

// The stem's 2-byte codes followed by 0; returns their number.
int StemCodes(const WordCandidate& candidate, CombinationCode* codes);

// Writes `count` codes as the stem.
void SetStemCodes(WordCandidate* candidate, const CombinationCode* codes, int count);

// Replaces the stem's last syllable (nothing for an empty stem).
void SetLastStemSyllable(WordCandidate* candidate, CombinationCode code);

// Appends a copy of candidate `index` through CopyCandidate; returns its
// index, or -1 when the word is full.
int AppendCandidateCopy(WordRecord* word, int index);

} // namespace qd::hwr::engine

#endif
