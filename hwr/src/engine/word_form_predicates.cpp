/*
 * Answers yes-or-no questions about finished candidates and stems without changing them. The
 * word-level tests reach candidates through the word's selection order, checking each index before
 * use, while the text tests compare whole strings or search for a tag pair. IsSplittableNoun
 * stands apart: it cuts a stem at fixed syllable boundaries and asks a noun lookup about the
 * pieces.
 */
#include "engine/word_form_predicates.h"

#include <cstring>

#include "engine/main_dictionary.h"

namespace qd::hwr::engine {
namespace {

const char kNot[] = "\xBE\xCA";                   // 않
const char kCannot[] = "\xB8\xF8\xC7\xCF";        // 못하
const char kIsNot[] = "\xBE\xC6\xB4\xCF\xC7\xCF"; // 아니하
const char kDo[] = "\xC7\xCF";                    // 하
const char kEul[] = "\xC0\xBB";                   // 을

constexpr std::uint8_t kCopulaHa = 2;
constexpr std::uint8_t kCopulaSikhi = 5;

// A null text matches nothing, so callers may pass an absent decomposition or ending.
bool Same(const char* text, const char* word) {
  return text != nullptr && std::strcmp(text, word) == 0;
}

// The candidate first in the word's selection order, null when nothing is
// selected or the order names no stored candidate.
const WordCandidate* BestCandidate(const WordRecord& word) {
  if (word.selectedCount == 0) {
    return nullptr;
  }
  const int index = word.order[0];
  if (index >= word.candidateCount || index >= MaxWordCandidates) {
    return nullptr;
  }
  return &word.candidates[index];
}

// The 3-syllable suffixes after a 2-syllable noun (계 과 국 급 껏 단 력 류
// 률 부 비 사 실 씩 원 율 점 직 회), in engine text.
bool IsNounSuffixSyllable(const char* syllable) {
  static const unsigned char kSuffixes[][2] = {
      {0x89, 0x81}, {0x89, 0xC1}, {0x8A, 0x82}, {0x8B, 0x73}, {0x8C, 0xF5},
      {0x94, 0x65}, {0x9D, 0x62}, {0x9F, 0x41}, {0x9F, 0x49}, {0xA6, 0x81},
      {0xA7, 0xA1}, {0xAC, 0x61}, {0xAF, 0xA9}, {0xB3, 0xA2}, {0xB6, 0xA5},
      {0xB7, 0x49}, {0xB8, 0xF1}, {0xBB, 0xA2}, {0xD2, 0x41},
  };
  for (const auto& suffix : kSuffixes) {
    if (static_cast<unsigned char>(syllable[0]) == suffix[0] &&
        static_cast<unsigned char>(syllable[1]) == suffix[1]) {
      return true;
    }
  }
  return false;
}

} // namespace

bool HasNounAndPredicateReading(const WordRecord& word) {
  bool predicate = false;
  bool noun = false;
  // Bounds the walk through the order even if the stored count is larger.
  const int selected =
      word.selectedCount < MaxWordCandidates ? word.selectedCount : MaxWordCandidates;
  for (int i = 0; i < selected; ++i) {
    const int index = word.order[i];
    if (index >= word.candidateCount || index >= MaxWordCandidates) {
      continue;
    }
    const WordCandidate& candidate = word.candidates[index];
    // Readings with category 0 count for neither side: an 'N' of category 3 beside a 'V' of
    // category 0 gives false.
    if (candidate.category == 0) {
      continue;
    }
    predicate = predicate || candidate.tag == 'V';
    noun = noun || candidate.tag == 'N';
  }
  return predicate && noun;
}

bool IsNegativeAuxiliary(const char* text) {
  return Same(text, kNot) || Same(text, kCannot) || Same(text, kIsNot);
}

bool IsBCategory(int category) { return category == 94 || category == 97 || category == 98; }

bool IsDCategory(int category) { return category == 95 || category == 98 || category == 99; }

bool HasTagPairAStar(const char* text) { return text != nullptr && std::strstr(text, "A*"); }

bool HasTagPairCStar(const char* text) { return text != nullptr && std::strstr(text, "C*"); }

bool IsParticleEul(const char* text) { return Same(text, kEul); }

bool IsDerivedPredicateCandidate(const WordCandidate& candidate) {
  // The copula and auxiliary tests hold whatever the tag is; only the category letters below
  // require a 'V'.
  if (candidate.copulaCode == kCopulaHa || candidate.copulaCode == kCopulaSikhi) {
    return true;
  }
  // The field is NUL-terminated inside its capacity.
  if (std::strncmp(candidate.auxiliary, kDo, kAuxiliaryCapacity) == 0) {
    return true;
  }
  return candidate.tag == 'V' &&
         (CategoryHasLetter(candidate.category, 'T') || CategoryHasLetter(candidate.category, 'C'));
}

bool IsDerivedPredicateWord(const WordRecord& word, const WordRecord* next) {
  const WordCandidate* best = BestCandidate(word);
  if (best == nullptr) {
    return false;
  }
  if (IsDerivedPredicateCandidate(*best)) {
    return true;
  }
  if (best->tag != 'Z' || !IsBCategory(best->category) || next == nullptr) {
    return false;
  }
  // Looks one word ahead only: the following word must itself be a derived predicate, and its own
  // successor is not consulted.
  const WordCandidate* following = BestCandidate(*next);
  return following != nullptr && IsDerivedPredicateCandidate(*following);
}

bool IsSplittableNoun(const char* text, NounLookup lookup) {
  if (text == nullptr || lookup == nullptr) {
    return false;
  }
  const std::size_t length = std::strlen(text);
  // Syllables take two bytes each in engine text, so an odd length means some one-byte character
  // is present and the fixed cuts would not fall between syllables.
  if (length % 2 != 0) {
    return false;
  }
  // The start is in bytes but the size in syllables: noun(4, 3) asks about bytes 4 to 9, the last
  // three syllables of a five-syllable stem.
  auto noun = [&](std::size_t from, std::size_t syllables) {
    return lookup(text + from, syllables * 2) != 0;
  };
  switch (length / 2) {
  case 3: return noun(0, 2) && IsNounSuffixSyllable(text + 4);
  case 4: return noun(0, 2) && noun(4, 2);
  case 5: return (noun(0, 2) && noun(4, 3)) || (noun(0, 3) && noun(6, 2));
  case 6:
    // The last two syllables decide which splits are tried. When they are a noun, the front must
    // be a noun of four or two of two, and 3 + 3 is not tried; otherwise 3 + 3 is. Either way, a
    // failure falls through to 2 + 4.
    if (noun(8, 2)) {
      if (noun(0, 4) || (noun(4, 2) && noun(0, 2))) {
        return true;
      }
    } else if (noun(0, 3) && noun(6, 3)) {
      return true;
    }
    return noun(0, 2) && noun(4, 4);
  default: return false;
  }
}

bool IsSplittableNoun(const char* text) { return IsSplittableNoun(text, MainDictionaryLookupNoun); }

} // namespace qd::hwr::engine
