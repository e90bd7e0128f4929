/*
 * Looks up nouns for a candidate and rebuilds words whose 하 has merged into the ending. The
 * rebuilding cuts the last one or two syllables off, restores the ending, and asks the main
 * dictionary for the rest as a noun, then with 하 as a predicate. On success the earlier reading is
 * saved in the word's candidate list before the candidate is overwritten.
 */
#include "engine/candidate_lookups.h"

#include <cstring>

#include "engine/candidate_appends.h"
#include "engine/main_dictionary.h"
#include "engine/user_dictionary.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace syllable;

namespace {

constexpr std::uint8_t kCopulaHa = 2;
constexpr std::uint8_t kCompoundNoun = 100;

// The ending behind a contracted 하, with its initial consonant as it is
// after 하: its length in syllables and its restored text, or 0.
int ContractedEnding(const CombinationCode* codes, int count, CombinationCode* restored) {
  // The two last codes are read unchecked, so count must be at least 2; the caller guarantees 3.
  // The output needs three places: two syllables and the closing 0.
  const CombinationCode last = codes[count - 1];
  const CombinationCode before = codes[count - 2];
  const struct {
    CombinationCode first;
    CombinationCode second;
    CombinationCode restoredFirst;
  } pairs[] = {{kChi, kDo, kChi}, {kKeon, kDae, kGeon}, {kKi, kRo, kGi}, {kKo, kJa, kGo}};
  for (const auto& pair : pairs) {
    if (before == pair.first && last == pair.second) {
      restored[0] = pair.restoredFirst;
      restored[1] = last;
      restored[2] = 0;
      return 2;
    }
  }
  const CombinationCode singles[][2] = {{kChi, kJi}, {kKe, kGe}, {kKi, kGi}};
  for (const auto& single : singles) {
    if (last == single[0]) {
      restored[0] = single[1];
      restored[1] = 0;
      return 1;
    }
  }
  return 0;
}

} // namespace

int LookupNounForCandidate(const char* text, std::size_t length, WordCandidate* candidate) {
  const int category = MainDictionaryLookupNoun(text, length);
  candidate->category = static_cast<std::uint8_t>(category);
  // The user dictionary takes a terminated key, so the bytes are copied; a longer text keeps its
  // category but gets no subtag.
  if (category != 0 && length <= kWordTextBytes) {
    char key[kWordTextBytes + 1];
    std::memcpy(key, text, length);
    key[length] = 0;
    const int user = LookupUserNoun(key);
    if (user != 0) {
      candidate->subtag = user == kCompoundNoun ? 'C' : 'n';
    }
  }
  return category;
}

int AnalyseContractedHa(const char* text, WordCandidate* candidate, WordRecord* word) {
  const std::size_t length = std::strlen(text);
  CombinationCode codes[kWordTextBytes / 2 + 1];
  const int count = TextToSyllableCodes(text, length, codes, kWordTextBytes / 2 + 1);
  // Each syllable must take exactly two bytes, since the stem is cut by byte count below. 간편케 has
  // 6 bytes and a one-syllable ending, which leaves a stem of 4 bytes.
  if (count < 3 || length != 2 * static_cast<std::size_t>(count)) {
    return 0;
  }
  CombinationCode ending[3];
  const int endingSyllables = ContractedEnding(codes, count, ending);
  if (endingSyllables == 0) {
    return 0;
  }
  const std::size_t stemLength = length - 2 * static_cast<std::size_t>(endingSyllables);
  // The stem with 하 must fit the stem field.
  if (stemLength + 2 >= static_cast<std::size_t>(kStemCapacity)) {
    return 0;
  }
  CodesToEngineText(ending, candidate->eomi, kEomiCapacity);

  char stem[kStemCapacity];
  std::memcpy(stem, text, stemLength);
  stem[stemLength] = 0;
  bool noun = MainDictionaryLookupNoun(stem, stemLength) != 0;
  char predicate[kStemCapacity];
  std::memcpy(predicate, stem, stemLength);
  predicate[stemLength] = static_cast<char>(kHa >> 8);
  predicate[stemLength + 1] = static_cast<char>(kHa & 0xFF);
  predicate[stemLength + 2] = 0;
  if (!noun && MainDictionaryLookupPredicate(predicate, stemLength + 2) == 0) {
    // The ending was written before the stem was confirmed, so a refused stem must clear it again.
    candidate->eomi[0] = 0;
    return 0;
  }

  // The reading as written stays among the candidates, without the ending.
  if (word->candidateCount >= 0 && word->candidateCount < MaxWordCandidates) {
    WordCandidate& copy = word->candidates[word->candidateCount];
    // The candidate may itself occupy the next free slot; resetting that slot would then wipe the
    // reading about to be copied.
    if (&copy != candidate) {
      copy = WordCandidate{};
      CopyCandidate(&copy, *candidate, word->candidateCount);
      copy.eomi[0] = 0;
      ++word->candidateCount;
    }
  }
  // A noun keeps its bare stem and carries 하 as the copula code, while a predicate has 하 inside
  // its stem. Both copies include the closing zero.
  if (noun) {
    candidate->pattern = kPatternNounCopula;
    candidate->tag = 'N';
    std::memcpy(candidate->stem, stem, stemLength + 1);
    candidate->copulaCode = kCopulaHa;
  } else {
    candidate->pattern = kPatternPredicate;
    candidate->tag = 'V';
    std::memcpy(candidate->stem, predicate, stemLength + 3);
  }
  candidate->category = 1;
  return 1;
}

} // namespace qd::hwr::engine
