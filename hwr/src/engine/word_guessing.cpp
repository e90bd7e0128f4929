// The guesses run only after the splits, their verification and the
// pre-analysed words left a word unconfirmed. Each lookup here is an exact
// dictionary probe of a fixed part of the stem, so a guess never reads
// more than the stem holds.
#include "engine/word_guessing.h"

#include <cstring>
#include <initializer_list>

#include "engine/candidate_lookups.h"
#include "engine/main_dictionary.h"
#include "engine/word_form_predicates.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace syllable;

namespace {

// The syllables the guesses test, as CombinationCodes.
constexpr CombinationCode kGam = 0x8871;   // 감
constexpr CombinationCode kNok = 0x91A2;   // 녹
constexpr CombinationCode kSit = 0xAFA8;   // 싣
constexpr CombinationCode kYak = 0xB4A2;   // 약
constexpr CombinationCode kAn = 0xB465;    // 안
constexpr CombinationCode kJal = 0xB869;   // 잘
constexpr CombinationCode kJol = 0xB9A9;   // 졸
constexpr CombinationCode kGun = 0x8A85;   // 군
constexpr CombinationCode kJeok = 0xB8E2;  // 적
constexpr CombinationCode kGil = 0x8BA9;   // 길
constexpr CombinationCode kDi = 0x97A1;    // 디
constexpr CombinationCode kGwa = 0x89C1;   // 과
constexpr CombinationCode kGu = 0x8A81;    // 구
constexpr CombinationCode kKkeut = 0x8F7B; // 끝
constexpr CombinationCode kDwit = 0x96F5;  // 뒷
constexpr CombinationCode kMi = 0xA3A1;    // 미
constexpr CombinationCode kBul = 0xA689;   // 불
constexpr CombinationCode kBi = 0xA7A1;    // 비
constexpr CombinationCode kSae = 0xAC81;   // 새
constexpr CombinationCode kSun = 0xAE85;   // 순
constexpr CombinationCode kSin = 0xAFA5;   // 신
constexpr CombinationCode kAp = 0xB47C;    // 앞
constexpr CombinationCode kCheot = 0xC0F5; // 첫
constexpr CombinationCode kDu = 0x9681;    // 두
constexpr CombinationCode kMyeot = 0xA179; // 몇
constexpr CombinationCode kSe = 0xAD41;    // 세
constexpr CombinationCode kYeol = 0xB569;  // 열
constexpr CombinationCode kHan = 0xD065;   // 한
constexpr CombinationCode kTteon = 0x98E5; // 떤
constexpr CombinationCode kMu = 0xA281;    // 무
constexpr CombinationCode kSeun = 0xAF65;  // 슨
constexpr CombinationCode kGeu = 0x8B61;   // 그

constexpr std::size_t kSyllableBytes = 2;

bool IsAny(CombinationCode code, std::initializer_list<CombinationCode> codes) {
  for (CombinationCode c : codes) {
    if (c == code) {
      return true;
    }
  }
  return false;
}

// The number of syllables of a text made of 2-byte characters only, else 0.
std::size_t SyllableCount(const char* text) {
  const std::size_t length = std::strlen(text);
  if (length % kSyllableBytes != 0) {
    return 0;
  }
  for (std::size_t i = 0; i < length; i += kSyllableBytes) {
    if ((static_cast<unsigned char>(text[i]) & 0x80) == 0) {
      return 0;
    }
  }
  return length / kSyllableBytes;
}

bool IsNoun(const char* text, std::size_t syllables) {
  return MainDictionaryLookupNoun(text, syllables * kSyllableBytes) != 0;
}

// Noun + derivational predicate for a predicate reading of a 3- or
// 4-syllable stem; the lookups leave their answer in `category`.
void GuessDerivedPredicate(WordCandidate* candidate) {
  const char* stem = candidate->stem;
  const std::size_t syllables = SyllableCount(stem);
  if (syllables < 3) {
    return;
  }
  const CombinationCode endingFirst = SyllableCount(candidate->eomi) > 0 ? At(candidate->eomi) : 0;
  if (IsGuessException(At(stem + (syllables - 1) * kSyllableBytes), endingFirst) ||
      (candidate->eomiForm >= 4 && candidate->eomiForm <= 12) ||
      IsAny(endingFirst, {kGi, kGil, kGun, kGeon, kDan, kGon, kO, kDi})) {
    return;
  }
  candidate->category =
      static_cast<std::uint8_t>(MainDictionaryLookupNoun(stem, 2 * kSyllableBytes));
  if (candidate->category == 0) {
    return;
  }
  const char* rest = stem + 2 * kSyllableBytes;
  const std::size_t restLength = (syllables - 2) * kSyllableBytes;
  candidate->category = static_cast<std::uint8_t>(MainDictionaryLookupPredicate(rest, restLength));
  if (candidate->category == 0) {
    return;
  }
  std::memcpy(candidate->auxiliary, rest, restLength);
  candidate->auxiliary[restLength] = 0;
  candidate->stem[2 * kSyllableBytes] = 0;
  candidate->tag = 'N';
  candidate->pattern = kPatternDerivedPredicate;
  candidate->selectHint = 7;
}

} // namespace

bool IsGuessException(CombinationCode stemLast, CombinationCode endingFirst) {
  return IsAny(stemLast, {kGam, kNok, kDae, kSit, kYak, kAn, kJal, kJol}) ||
         IsAny(endingFirst, {kGun, kGi, kSo, kDae, kYo}) ||
         (stemLast == kSa && endingFirst == kGo) || (stemLast == kJeok && endingFirst == kJa) ||
         (stemLast == kGa && endingFirst == kDeun);
}

bool IsDeterminerNoun(const char* stem) {
  const std::size_t syllables = SyllableCount(stem);
  if (syllables < 2) {
    return false;
  }
  const CombinationCode first = At(stem);
  const char* rest = stem + kSyllableBytes;
  if ((IsAny(first, {kGo, kGwa, kGu, kKkeut, kDae, kDwit, kMi, kBul, kBi, kSae, kSo, kSun, kSin,
                     kAp, kJeo, kCheot}) ||
       (syllables == 3 && IsAny(first, {kNe, kDu, kMyeot, kSe, kYeol, kHan}))) &&
      IsNoun(rest, syllables - 1)) {
    return true;
  }
  if ((syllables == 3 || syllables == 4) &&
      ((first == kEo && At(rest) == kTteon) || (first == kMu && At(rest) == kSeun)) &&
      IsNoun(stem + 2 * kSyllableBytes, syllables - 2)) {
    return true;
  }
  if (syllables == 2) {
    if (IsAny(first, {kGeu, kI, kJeo, kNe, kDu, kMyeot, kSe, kYeol, kHan}) && IsNoun(rest, 1)) {
      return true;
    }
    return first == kI && At(rest) == kWa;
  }
  return false;
}

int GuessNounReading(const char* text, WordCandidate* candidate, WordRecord* word) {
  if (candidate->tag == 'N' &&
      !(SyllableCount(candidate->stem) == 3 && candidate->suffixCode != 0) &&
      IsSplittableNoun(candidate->stem)) {
    candidate->subtag = 'C';
    candidate->category = kPresumedCategory;
    candidate->selectHint = 3;
    return 2;
  }
  if (candidate->tag == 'N' && IsDeterminerNoun(candidate->stem)) {
    candidate->category = kPresumedCategory;
    candidate->selectHint = 5;
    return 3;
  }
  if (candidate->pattern == kPatternNoun && AnalyseContractedHa(text, candidate, word) == 1) {
    candidate->category = kPresumedCategory;
    candidate->selectHint = 2;
    return 2;
  }
  return 0;
}

int GuessCandidates(const char* text, WordRecord* word) {
  int result = 0;
  // Only the candidates the analysis left: a contracted 하 appends the
  // reading it replaces, which is not guessed again.
  const int count =
      word->candidateCount < MaxWordCandidates ? word->candidateCount : MaxWordCandidates;
  for (int i = 0; i < count; ++i) {
    WordCandidate* candidate = &word->candidates[i];
    const std::size_t stemLength = std::strlen(candidate->stem);
    if (candidate->tag == 'V' && stemLength >= 6 && stemLength <= 8 &&
        (candidate->pattern == kPatternPredicate || candidate->pattern == kPatternPredicateJosa) &&
        candidate->eomiForm != 13) {
      GuessDerivedPredicate(candidate);
    } else if (GuessNounReading(text, candidate, word) == 2) {
      result = kGuessedNoun;
    }
  }
  return result;
}

} // namespace qd::hwr::engine
