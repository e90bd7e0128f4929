// The analysis routes of words that are not pure Hangul: a word whose last
// character is not Hangul is one noun-like candidate; a mixed word (a
// non-Hangul part followed by Hangul) is read as the non-Hangul part
// followed by a bound-noun suffix, particles, the copula and an ending, or
// by whatever the Hangul tail reads as. Both give the word status 'F'.
#ifndef QD_HWR_ENGINE_NON_HANGUL_WORD_H
#define QD_HWR_ENGINE_NON_HANGUL_WORD_H

#include <cstddef>

#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// A Hangul tail of this many bytes or more gives a mixed word no candidate.
constexpr std::size_t kLongestMixedTail = 24;

// A word whose last character is not Hangul: the whole text (of `length`
// bytes) as one noun candidate, or, from 40 bytes, a truncated one with
// status 152 as the word's only candidate.
void AnalyseNonHangulWord(const char* text, std::size_t length, WordRecord* word,
                          EngineOptions* options);

// A word with a one-byte character that ends in Hangul.
void AnalyseMixedWord(const char* text, std::size_t length, WordRecord* word,
                      EngineOptions* options);

// The position of the text's last one-byte character, or -1.
int LastSingleBytePosition(const char* text, std::size_t length);

// Rewrites the candidates that the Hangul analysis of a mixed word's tail
// left in the word (with `tailStatus`) into readings of the whole word:
// the prefix becomes the noun before particles, endings and copulas, a
// bound-noun suffix or a part of the stem. Without a dictionary hit, or
// when the tail earned no 'S', every stem is just joined to the prefix
// (PrefixCandidateStems).
void AdoptHangulTailCandidates(WordRecord* word, const char* prefix, std::size_t prefixLength,
                               int tailStatus);

// Every stem becomes the prefix followed by the stem, except a lone 쯤
// noun, which becomes the suffix 18 of the prefix; subtag '*' throughout.
void PrefixCandidateStems(WordRecord* word, const char* prefix, std::size_t prefixLength);

} // namespace qd::hwr::engine

#endif
