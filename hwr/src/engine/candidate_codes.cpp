/*
 * Maps single syllable codes and short engine texts to small class numbers and table rows, or to
 * yes or no. The syllable tests are plain switches over named codes, while the row searches
 * compare text against CopulaTable and NounSuffixTable from row 1, so that 0 can mean no match.
 * Nothing here keeps state, so the calls may come in any order.
 */
#include "engine/candidate_codes.h"

#include <cstring>

#include "engine/word_candidate.h"
#include "engine/word_syllables.h"

namespace qd::hwr::engine {

using namespace syllable;

int BoundNounSuffixCode(CombinationCode code) {
  switch (code) {
  case kDeul: return 1;
  case kDeung: return 4;
  case kPpun: return 6;
  case kCheuk: return 14;
  case kJjeum: return 18;
  case kSsik: return 23;
  default: return 0;
  }
}

int JosaVariantClass(CombinationCode code) {
  // 로 is tested before the rest because it also begins with ㄹ and would otherwise end in class 3
  // at the last line.
  if (code == kRo) {
    return 2;
  }
  switch (code) {
  case kGa:
  case kNeun:
  case kReul:
  case kYa:
  case kWa: return 1;
  case kGo:
  case kNa:
  case kNi:
  case kDa:
  case kDeun:
  case kRa:
  case kRang:
  case kMyeo:
  case kYeo:
  case kYo: return 3;
  default: break;
  }
  return (code & 0x8000) != 0 && InitialField(code) == kInitialRieul ? 3 : 0;
}

bool IsTopicOrObjectParticle(CombinationCode code) {
  return code == kNeun || code == kEun || code == kEul;
}

bool EndingAfterCopulaAllowed(const char* ending) {
  const std::size_t length = std::strlen(ending);
  if (length < 2) {
    return true;
  }
  // An ending of fewer than two bytes, the empty one included, has already been accepted, so a
  // whole first syllable can be read here.
  const CombinationCode first = At(ending);
  if (first == kJi) {
    if (length == 2) {
      return true;
    }
    // 지만 passes with anything behind it, but 지요 must be the whole ending.
    const CombinationCode second = length >= 4 ? At(ending + 2) : 0;
    return second == kMan || (length == 4 && second == kYo);
  }
  if (first == kEo) {
    return length > 2;
  }
  switch (first) {
  case kA:
  case kEu:
  case kEun:
  case kEul:
  case kEum:
  case kEup:
  case kNeu:
  case kNeun:
  case kDo:
  case kSa:
  case kSeup:
  case kJa:
  case kSo:
  case kDan:
  case kGon:
  case kO:
  case kDae:
  case kJin:
  case kJil: return false;
  default: break;
  }
  return !IsLoneConsonant(first);
}

int CopulaPosition(const char* text) {
  for (int row = 1; row < kCopulaRows; ++row) {
    if (std::strcmp(CopulaTable[row], text) == 0) {
      return row;
    }
  }
  return 0;
}

int NounSuffixCode(CombinationCode code) {
  // The code is split high byte first, as engine text stores it: 0x9769 becomes 97 69 and matches
  // row 1. Rows of several syllables, such as 31 to 35, cannot match.
  const char text[3] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF), 0};
  for (int row = 1; row < kNounSuffixRows; ++row) {
    if (std::strcmp(NounSuffixTable[row], text) == 0) {
      return row;
    }
  }
  return 0;
}

} // namespace qd::hwr::engine
