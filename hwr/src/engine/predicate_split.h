// The readings of a Hangul word as a predicate stem followed by an ending.
//
// Predicates fuse with their endings: a stem lends its final to the ending
// (가 + ㄴ다 is written 간다), swallows the ending's 아 or 어 (주 + 어 is
// 줘), drops a 으 (쓰 + 어 is 써) or changes shape (모르 + 아 is 몰라, 춥 +
// 어 is 추워, 빨갛 + 아 is 빨개). Each reading becomes a pattern-11
// candidate whose stem is the restored dictionary stem and whose ending
// starts with the restored ending syllable; eomiForm says which surface form
// was undone and irregular what the stem's dictionary class must allow.
//
// Positions count syllables of the word's code array from 0; splitting at i
// means stem = syllables 0..i-1 and ending from syllable i.
#ifndef QD_HWR_ENGINE_PREDICATE_SPLIT_H
#define QD_HWR_ENGINE_PREDICATE_SPLIT_H

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Appends the predicate readings of the n-syllable word and returns the new
// candidate count. *endingStart receives the last plain split accepted
// (left alone when there is none); *k0 is the number of candidates the word
// held before (the particle splits), set to 0 when a fused past in the
// stem drops them. The codes are edited where a contraction reads 셔 as 시.
int SplitPredicate(const char* wordText, CombinationCode* codes, int n, WordRecord* word,
                   int* endingStart, int* k0, EngineOptions* options);

// The irregular code a plain split at i asks of the stem: 0, 18, 19, 20 or
// 21. Needs i below the syllable count (codes end in 0).
int EndingStemRequirement(const CombinationCode* codes, int i);

// Whether a plain split at i (1 or more, below the count) may stand.
bool StemEndingBoundaryOK(const CombinationCode* codes, int i);

// Undoes the vowel contraction in the stem of candidate `index` (whose
// stem ends at syllable i-1 of the word) and may append one copy; returns
// the new count. Reading 셔 as 시 changes the word's syllable too and sets
// *stop.
int RestoreContractedStemVowel(WordRecord* word, int index, CombinationCode* codes, int i,
                               bool* stop);

// The dropped-으 code of the stem syllable i-1: 6 after ㅏ, 7 after ㅓ, 0
// where no 으 can have dropped.
int EuDropCode(const CombinationCode* codes, int i);

// The vowel harmony of a dropped 으: s (syllable i-1) has ㅓ when it is the
// first syllable, else ㅏ after a bright vowel or ㅓ after a dark one.
bool EuDropHarmony(const CombinationCode* codes, int i);

// The contraction code of syllable i-1: ㅝ 7, ㅘ 6, ㅕ 8, 해 9, 돼 10 and
// 개 때 매 얘 래 9; one less for each when the syllable has the final ㅆ;
// 0 for none.
int VowelContractionCode(const CombinationCode* codes, int i);

} // namespace qd::hwr::engine

#endif
