// The first candidates of a word written wholly in Hangul: the ways to read
// it as a noun followed by particles, as a predicate stem followed by
// endings (predicate_split.h, prefinal_endings.h), and, where no split
// leaves much behind, as one stem. Splitting at position k means the stem
// is syllables 0..k-1 and the rest begins at syllable k.
#ifndef QD_HWR_ENGINE_HANGUL_WORD_ANALYSIS_H
#define QD_HWR_ENGINE_HANGUL_WORD_ANALYSIS_H

#include "engine/combination_code.h"
#include "engine/engine_options.h"
#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// What AnalyseHangulWord says of the whole word.
constexpr int kWholeWordParticle = 1;
constexpr int kWholeWordEnding = 2;

// Appends the word's candidates; returns 1 when the whole word is a
// particle, 2 when it is an ending (and not a particle), else 0.
int AnalyseHangulWord(const char* wordText, WordRecord* word, EngineOptions* options);

// Up to two particle split positions (0 for none) with their classes.
struct ParticleSplits {
  int first = 0;
  int firstClass = 0;
  int second = 0;
  int secondClass = 0;
};

// The particle splits of an n-syllable word. The codes are changed while a
// noun + 서 is tried as noun + 에서 and put back before the return.
ParticleSplits FindParticleSplits(CombinationCode* codes, int n);

// The particle class of a split at k (the noun ends with syllable k-1), or
// -1 when the split is not allowed.
int ParticleSplitClass(const CombinationCode* codes, int k, int n);

// Appends the noun + particle candidates; returns the first split
// position, or n when there is none.
int AddParticleSplitCandidates(const char* wordText, CombinationCode* codes, int n,
                               WordRecord* word, EngineOptions* options);

// Appends the predicate candidates with their pre-final endings cut off;
// returns where the ending part begins: n when no predicate split was
// found, 0 or less when a stem ended in a fused past.
int AnalysePredicateSplits(const char* wordText, CombinationCode* codes, int n, WordRecord* word,
                           EngineOptions* options);

// Appends the whole word as a stem (pattern 1, 'Z' '?') and returns 1, or
// returns 0 when refused: beside other candidates, a word ending in a
// particle that marks it as a noun phrase (를, 는, most 을) is not a stem.
int AddWholeWordStemCandidate(const char* wordText, const CombinationCode* codes, int n,
                              WordRecord* word, EngineOptions* options);

} // namespace qd::hwr::engine

#endif
