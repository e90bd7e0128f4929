// The choice of the preferred reading of a word whose candidates carry no
// ranking of their own (an unconfirmed word, or a guessed word whose ranking
// left at most one selection). Hand-made preferences over the candidate
// patterns and codes are applied in up to three passes over the candidates
// in list order: the first looks for readings that settle the word (a
// dictionary noun, a noun with a particle, a full copula form, a past
// predicate), the second collects noun readings when the first settled
// nothing, and the final pass falls back on them, on a plain predicate or on
// the first candidate. The result is a best candidate and up to two
// alternatives, which FillSelection writes as the word's selection.
#ifndef QD_HWR_ENGINE_BEST_CANDIDATE_CHOICE_H
#define QD_HWR_ENGINE_BEST_CANDIDATE_CHOICE_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// NounSuffixTable rows that restrict a noun to one reading (뿐, 쪽, 쯤, 씩,
// 들뿐, 끼리, 들끼리, 짜리, 들간, 때문, 들중).
bool IsRestrictiveSuffix(int suffixCode);
// Suffixes after which a noun keeps no alternative (들, 등, 랑, 뿐, 측, 째,
// 쪽, 쯤, 껏, 씩, 뒤, 및 and the restrictive ones).
bool InSuffixSetA(int suffixCode);
// Derivational and positional suffixes (적, 등, 랑, 식, 상, ...) and every
// row above 40.
bool InSuffixSetB(int suffixCode);

// The NounSuffixTable rows the choice and the selection name.
constexpr int kSuffixDeul = 1;   // 들
constexpr int kSuffixCheuk = 14; // 측
constexpr int kSuffixMit = 27;   // 및
constexpr int kSuffixSsi = 26;   // 씨

// Returns the best candidate of the first `count`, -1 when there are none;
// `second` and `third` receive the alternatives or -1.
int ChooseBestCandidate(const WordCandidate* candidates, int count, int* second, int* third);

// Writes the selection of best, second and third (each -1 when unset):
// their costs, `order` and `selectedCount`, after what the word already
// has selected; then AppendUnselected.
void FillSelection(WordRecord* word, int best, int second, int third, EngineOptions* options);

// Lists every candidate not yet in the selection after the selected
// entries, in index order, with cost 100.
void AppendUnselected(WordRecord* word);

} // namespace qd::hwr::engine

#endif
