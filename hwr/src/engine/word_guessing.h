// Guessing for Hangul words that the dictionaries do not confirm: a
// predicate reading whose stem is a known noun followed by a known
// predicate becomes noun + derivational predicate, and a noun reading whose
// stem splits into known nouns, or is a determiner before a known noun, or
// ends in a contracted form of 하, is kept as a presumed noun. Texts are
// engine text.
#ifndef QD_HWR_ENGINE_WORD_GUESSING_H
#define QD_HWR_ENGINE_WORD_GUESSING_H

#include "engine/combination_code.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// What GuessCandidates reports when some noun guess of kind 2 (a split
// into known nouns, a contracted 하) succeeded.
constexpr int kGuessedNoun = 2;

// Guesses over all the word's candidates (`text` is the word); returns
// kGuessedNoun when some noun guess of kind 2 succeeded, else 0.
int GuessCandidates(const char* text, WordRecord* word);

// The noun guess of one candidate: 2 for a split into known nouns or a
// contracted 하, 3 for a determiner + noun, 0 when none applies.
int GuessNounReading(const char* text, WordCandidate* candidate, WordRecord* word);

// The stem's last syllable and the ending's first that rule out reading a
// predicate as noun + derivational predicate.
bool IsGuessException(CombinationCode stemLast, CombinationCode endingFirst);

// A stem of at least two syllables that is a determiner (or a numeral
// determiner) before a known noun.
bool IsDeterminerNoun(const char* stem);

} // namespace qd::hwr::engine

#endif
