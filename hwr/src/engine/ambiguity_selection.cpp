/*
 * Works on a word's selection by moving indexes in its order list, while the candidates stay where
 * they are in the record. AtPosition is the checked way from a 1-based position to a candidate,
 * and the promotions, the last-word preference and the tagging go through it. The promotions end
 * in PromoteSelection, which also keeps costs in step with rank. Trimming only lowers
 * selectedCount, so dropped candidates remain stored.
 */
#include "engine/ambiguity_selection.h"

#include <cstring>
#include <utility>

#include "engine/word_form_predicates.h"

namespace qd::hwr::engine {
namespace {

// The candidate at a 1-based position of the order list, or null when the
// position lies outside the list or names no candidate.
WordCandidate* AtPosition(WordRecord* word, int position) {
  if (position < 1 || position > MaxWordCandidates) {
    return nullptr;
  }
  // An order entry is an index into candidates, so with order[0] equal to 3, position 1 means
  // candidates[3].
  const int index = word->order[position - 1];
  if (index >= word->candidateCount || index >= MaxWordCandidates) {
    return nullptr;
  }
  return &word->candidates[index];
}

// The first selected position whose candidate passes the test, or 0.
template <typename Test>
int FirstSelected(WordRecord* word, Test test) {
  for (int p = 1; p <= word->selectedCount && p <= MaxWordCandidates; ++p) {
    const WordCandidate* candidate = AtPosition(word, p);
    if (candidate != nullptr && test(*candidate)) {
      return p;
    }
  }
  return 0;
}

} // namespace

void PromoteSelection(WordRecord* word, int p, int q) {
  if (word == nullptr || q <= 0 || p == q) {
    return;
  }
  WordCandidate* atP = AtPosition(word, p);
  WordCandidate* atQ = AtPosition(word, q);
  if (atP == nullptr || atQ == nullptr) {
    return;
  }
  std::swap(word->order[p - 1], word->order[q - 1]);
  // Only indexes moved, so atQ still points at the promoted candidate. With costs 10 at p and 14
  // at q, the promoted one ends with 10 and the other with 14; had q cost 8, both would stay as
  // they are.
  if (atQ->cost > atP->cost) {
    std::swap(atQ->cost, atP->cost);
  }
}

void PromoteSecond(WordRecord* word) {
  if (word != nullptr && word->selectedCount >= 2) {
    PromoteSelection(word, 1, 2);
  }
}

void KeepFirst(WordRecord* word) {
  if (word != nullptr && word->selectedCount > 1) {
    word->selectedCount = 1;
  }
}

int LastContentWordIndex(const SentenceRecord& sentence) {
  int index = sentence.wordCount < MaxSentenceWords ? sentence.wordCount : MaxSentenceWords;
  while (--index >= 0) {
    // Candidate 0 is read directly, whatever the order list currently puts first.
    if (sentence.words[index].candidates[0].tag != 'q') {
      return index;
    }
  }
  // The same 0 is returned when word 0 is the last content word, so the result alone does not tell
  // the two cases apart.
  return 0;
}

// No result is itself a key of the switch, so applying the mapping twice gives the same category
// as applying it once.
int AuxiliaryCategory(int category) {
  switch (category) {
  case 40:
  case 61: return 15;
  case 57:
  case 58:
  case 87: return 14;
  case 59: return 16;
  case 64: return 28;
  case 67: return 30;
  case 72:
  case 79: return 13;
  case 81: return 32;
  case 84: return 75;
  case 86: return 60;
  case 93: return 24;
  default: return category;
  }
}

void LastWordRule(WordRecord* word) {
  if (word == nullptr || word->selectedCount == 0) {
    return;
  }
  const WordCandidate* first = AtPosition(word, 1);
  if (first == nullptr || HasTagPairAStar(first->eomiDecomposition) || first->pattern == 1) {
    return;
  }
  int p = FirstSelected(
      word, [](const WordCandidate& c) { return HasTagPairAStar(c.eomiDecomposition); });
  if (p == 0) {
    p = FirstSelected(word, [](const WordCandidate& c) { return c.pattern == 1; });
  }
  // When neither search matched, p is 0 and PromoteSelection returns without a change.
  PromoteSelection(word, 1, p);
}

void SetTagsFromCategory(WordRecord* word) {
  if (word == nullptr) {
    return;
  }
  for (int p = 1; p <= word->selectedCount && p <= MaxWordCandidates; ++p) {
    WordCandidate* candidate = AtPosition(word, p);
    if (candidate == nullptr) {
      continue;
    }
    const int category = candidate->category;
    const char* letters = CategoryString(category);
    // A candidate that meets none of these branches, such as one with a several-letter category
    // outside the uninflected ones, keeps the tag it already had.
    if (letters != nullptr && std::strlen(letters) == 1 && candidate->pattern != 31) {
      if (std::strchr("CIJST", letters[0]) != nullptr) {
        candidate->tag = 'V';
      } else if (category == 100) {
        candidate->tag = 'N';
      } else {
        candidate->tag = letters[0];
      }
    } else if (IsBCategory(category)) {
      candidate->tag = 'B';
    } else if (IsDCategory(category)) {
      candidate->tag = 'D';
    } else if (category == 96) {
      candidate->tag = 'L';
    }
  }
}

} // namespace qd::hwr::engine
