// The dictionary check of every proposed reading of a word. The splits of
// the Hangul word analysis are only proposals: each candidate is looked up
// here, refined (category, tags, pattern) and may gain further readings
// (noun + bound-noun suffix, the name suffix 이, uninflected words, nouns
// that are really nominalised predicates). A word whose candidate is
// confirmed gets the status 'S'. Predicates are verified in
// predicate_verification.h.
#ifndef QD_HWR_ENGINE_CANDIDATE_VERIFICATION_H
#define QD_HWR_ENGINE_CANDIDATE_VERIFICATION_H

#include "engine/combination_code.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// Verifies the candidates the word holds when it starts (those appended on
// the way are not verified themselves); the word status becomes 'S' when
// one is confirmed.
void VerifyCandidates(WordRecord* word);

// Non-zero when candidate `index` is confirmed. A stem of one byte or less,
// or one that is not wholly 2-byte codes, is never confirmed.
int VerifyCandidate(WordRecord* word, int index);

// A noun (tag 'N') of `len` bytes ending in v: 1 when confirmed.
int VerifyNoun(WordRecord* word, int index, int len, CombinationCode v);

// An uninflected or unclassified word (tag 'Z'): 1 or 2 when the user
// dictionary or the noun check confirms it, 5 when it is an uninflected
// dictionary word, 0 when nothing stands.
int VerifyUninflected(WordRecord* word, int index, int len);

// A predicate whose ending begins with 라 or 로 (irregular 21): 아니, or a
// noun with the copula 이 left out or written: 1 when confirmed.
int VerifyRaPredicate(WordCandidate* candidate);

// The NounSuffixTable row that begins with the syllable, 0 for none.
int NounSuffixIndex(CombinationCode syllable);

} // namespace qd::hwr::engine

#endif
