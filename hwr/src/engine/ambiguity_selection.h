// The moves on a word's selection that the ambiguity rules between
// neighbouring words are made of, and the steps that close them: the last
// word's preference for a sentence-final ending or a plain noun, and the
// tag letters taken from the candidates' dictionary categories.
//
// Positions are 1-based places in a word's `order` list.
#ifndef QD_HWR_ENGINE_AMBIGUITY_SELECTION_H
#define QD_HWR_ENGINE_AMBIGUITY_SELECTION_H

#include "engine/sentence_record.h"

namespace qd::hwr::engine {

// Exchanges the order entries at positions p and q; when the candidate
// that lands at p costs more than the one that leaves it, their costs are
// exchanged too, so the promoted candidate carries the lower cost. Nothing
// happens when q is not positive, p equals q, or either position lies
// outside the order list or names no candidate.
void PromoteSelection(WordRecord* word, int p, int q);

// PromoteSelection (word, 1, 2) when at least two are selected.
void PromoteSecond(WordRecord* word);

// Keeps only the first selected candidate (when any is selected).
void KeepFirst(WordRecord* word);

// The index of the last word whose candidate 0 is not tagged 'q'
// (sentence punctuation), 0 when there is none.
int LastContentWordIndex(const SentenceRecord& sentence);

// The category an auxiliary construction gives a main predicate's
// category (40 → 15, 64 → 28, ...); other categories stay.
int AuxiliaryCategory(int category);

// Unless the first selected candidate ends in a sentence-final ending
// (head of class A) or is a plain noun (pattern 1), the first selected one
// that is, in this order of preference, is promoted to the front.
void LastWordRule(WordRecord* word);

// The tags of the selected candidates from their categories: a one-letter
// category gives 'V' for C, I, J, S and T, 'N' for compound nouns (100)
// and the letter itself otherwise (except for pattern 31, whose tag comes
// from guessing); the uninflected categories give 'B' (94, 97, 98), 'D'
// (95, 99) and 'L' (96).
void SetTagsFromCategory(WordRecord* word);

} // namespace qd::hwr::engine

#endif
