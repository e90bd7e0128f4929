// Candidate selection: after word analysis, which of a word's candidates the
// engine reports and in which order. Every candidate gets a cost (lower is
// better); the selected ones come first in `order`, `selectedCount` says how
// many, and the unselected follow. Dictionary-analysed words ('S') are
// ranked by their categories, guessed words ('W') by their codes, and
// unconfirmed words ('F') by the best-candidate choice; then noun readings
// are offered where the first reading is doubtful, and the costs of the
// selected readings are adjusted and sorted.
//
// The selection never holds more than MaxWordCandidates entries: what would
// go beyond (a guessed word lists its 및 readings twice) is dropped from the
// end.
#ifndef QD_HWR_ENGINE_CANDIDATE_SELECTION_H
#define QD_HWR_ENGINE_CANDIDATE_SELECTION_H

#include "engine/engine_options.h"
#include "engine/sentence_record.h"
#include "engine/word_candidate.h"

namespace qd::hwr::engine {

// The whole selection of one word (the word text is EUC-KR, as split).
void SelectCandidates(WordRecord* word, EngineOptions* options);

// The ranking of a dictionary-analysed word.
void RankAnalysedCandidates(WordRecord* word, EngineOptions* options);
// Offers the plain-noun candidate `noun` beside the ranking of an analysed
// word; `placed` is the ranking's placed count, `hint` its noun-particle
// hint.
void AddPlainNounCandidate(WordRecord* word, int noun, int placed, int hint,
                           EngineOptions* options);
// 1 for a candidate whose particle or ending favours a plain noun beside
// it, -1 for a past or future predicate, else `hint` unchanged.
int NounParticleHint(const WordCandidate& candidate, int hint);
// The ranking of a guessed word.
void RankGuessedCandidates(WordRecord* word);
// Sorts the selected entries by cost; at equal cost a 'V' entry before an
// 'N' entry moves behind it with its cost one higher.
void SortSelectedByCost(WordRecord* word);
// Drops alternatives that a long or suffixed best reading rules out;
// returns the selected count that remains (`order`[1] may take third).
int TrimSelection(WordRecord* word, int* best, int* second, int* third);
// Offers a noun reading beside a doubtful first reading.
void PreferNounReading(WordRecord* word, EngineOptions* options);
// The last adjustments: person names, copula readings of nouns ending in a
// vowel, then AdjustSelectedCosts and the sort.
void FinalCostAdjust(WordRecord* word, EngineOptions* options);
// The first plain noun reading (pattern 1, no suffix) made an alternative
// with cost at most 35 or its own below 65, joined to the selection when it
// has room; returns its index or -1.
int AddPlainNounAlternative(WordRecord* word);
// The bonuses and penalties of the selected readings.
void AdjustSelectedCosts(WordRecord* word);

} // namespace qd::hwr::engine

#endif
