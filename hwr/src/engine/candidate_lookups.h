// Dictionary lookups that write their answer into a candidate: the noun
// lookup of candidate verification, and the recognition of words that end
// in a contracted form of 하 plus an ending (간편케 for 간편하게, 익숙치
// for 익숙하지).
#ifndef QD_HWR_ENGINE_CANDIDATE_LOOKUPS_H
#define QD_HWR_ENGINE_CANDIDATE_LOOKUPS_H

#include <cstddef>

#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// The noun category of `length` bytes of engine text, also stored in the
// candidate's category; a user-dictionary noun sets subtag 'C' (a compound
// noun, category 100) or 'n'.
int LookupNounForCandidate(const char* text, std::size_t length, WordCandidate* candidate);

// For a word (engine text) of three or more syllables ending in 치, 케, 키,
// 치도, 컨대, 키로 or 코자 whose stem is a noun, or with 하 a predicate: the
// candidate as it was goes into the word's next free slot with no ending,
// and the candidate becomes the stem + 하 + ending reading (pattern 3 with
// the copula 하 for a noun, 11 for a predicate), category 1. Returns 1
// then, else 0.
int AnalyseContractedHa(const char* text, WordCandidate* candidate, WordRecord* word);

} // namespace qd::hwr::engine

#endif
