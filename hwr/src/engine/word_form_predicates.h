// Small questions about a word form that the rules choosing between
// analyses and the noun guessing ask: is this ending the negative
// auxiliary, is this candidate a derived predicate, does this noun split
// into known nouns. They change nothing. Texts are EUC-KR (the candidate
// texts are by then), except IsSplittableNoun's engine text.
#ifndef QD_HWR_ENGINE_WORD_FORM_PREDICATES_H
#define QD_HWR_ENGINE_WORD_FORM_PREDICATES_H

#include <cstddef>

#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// Among the selected candidates with a category, one is tagged 'V' and one
// 'N'.
bool HasNounAndPredicateReading(const WordRecord& word);

// The whole text is 않, 못하 or 아니하.
bool IsNegativeAuxiliary(const char* text);

// The uninflected categories whose letter strings hold B (94, 97, 98) or D
// (95, 98, 99).
bool IsBCategory(int category);
bool IsDCategory(int category);

// The text exists and contains "A*" (or "C*").
bool HasTagPairAStar(const char* text);
bool HasTagPairCStar(const char* text);

// The text is the particle 을.
bool IsParticleEul(const char* text);

// A copula code 2 (하) or 5 (시키), an auxiliary 하, or a 'V' whose
// category has the letter T or C.
bool IsDerivedPredicateCandidate(const WordCandidate& candidate);

// The word's best candidate is a derived predicate, or it is a 'Z' of a B
// category before a word (next, may be null) whose best candidate is one.
bool IsDerivedPredicateWord(const WordRecord& word, const WordRecord* next);

// The noun lookup IsSplittableNoun asks: the category of `length` bytes of
// engine text, 0 when they are no noun.
using NounLookup = int (*)(const char* text, std::size_t length);

// Whether an engine text of 3 to 6 syllables splits into known nouns (3: a
// noun and one of a few suffix syllables; 4: 2 + 2; 5: 2 + 3 or 3 + 2; 6:
// by whether the last two are a noun). The lookup defaults to the main
// dictionary's.
bool IsSplittableNoun(const char* text, NounLookup lookup);
bool IsSplittableNoun(const char* text);

} // namespace qd::hwr::engine

#endif
