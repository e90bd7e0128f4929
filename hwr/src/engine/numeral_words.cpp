/*
 * Decides whether a word of EUC-KR text reads as a number, and in what way. One left-to-right scan
 * takes ASCII digits, digit syllables and power-of-ten units while their order still makes a
 * number, and stops at a unit of measure or at the first character that fits none of these. What
 * the scan counted then settles the result: 0 for no numeral, 1 for a numeral up to the end, 2 for
 * one that meets a unit of measure, 3 for one with other text behind it. Two-syllable readings
 * that are also everyday words are turned down through a separate lookalike test.
 */
#include "engine/numeral_words.h"

#include <cstring>
#include <initializer_list>

#include "engine/numeral_syllables.h"

namespace qd::hwr::engine {
namespace {

const char kWon[] = "\xBF\xF8";            // 원
const char kYear[] = "\xB3\xE2";           // 년
const char kDollar[] = "\xB4\xDE\xB7\xAF"; // 달러
const char kMetre[] = "\xB9\xCC\xC5\xCD";  // 미터

const char kTen[] = "\xBD\xCA";            // 십
const char kHundred[] = "\xB9\xE9";        // 백
const char kThousand[] = "\xC3\xB5";       // 천
const char kTenThousand[] = "\xB8\xB8";    // 만
const char kHundredMillion[] = "\xBE\xEF"; // 억
const char kTrillion[] = "\xC1\xB6";       // 조
const char kFour[] = "\xBB\xE7";           // 사

bool IsHighByte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool BeginsWith(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsSyllable(const char* text, const char* syllable) {
  return text[0] == syllable[0] && text[0] != '\0' && text[1] == syllable[1];
}

// The zero test matters because strchr also finds the terminating NUL, so "no digit yet" would
// otherwise match any list.
bool DigitIn(char digit, const char* digits) {
  return digit != 0 && std::strchr(digits, digit) != nullptr;
}

} // namespace

bool IsUnitWord(const char* text, bool unitMayContinue) {
  if (text == nullptr) {
    return false;
  }
  for (const char* unit : {kWon, kYear, kDollar, kMetre}) {
    if (unitMayContinue ? BeginsWith(text, unit) : std::strcmp(text, unit) == 0) {
      return true;
    }
  }
  return false;
}

// Judges the first two syllables alone; lastDigit must be the digit read from the first one, or 0.
// 이만 (digit 2) is a lookalike, 삼만 (digit 3) is not.
bool IsNumeralLookalike(const char* text, char lastDigit) {
  if (text == nullptr || !IsHighByte(text[0]) || text[1] == '\0') {
    return false;
  }
  const char* second = text + 2;
  if (IsSyllable(second, kTrillion)) {
    return DigitIn(lastDigit, "12469");
  }
  if (IsSyllable(second, kTenThousand)) {
    return DigitIn(lastDigit, "258");
  }
  if (IsSyllable(second, kThousand)) {
    return DigitIn(lastDigit, "1249");
  }
  if (IsSyllable(second, kFour)) {
    return IsSyllable(text, kHundred) || IsSyllable(text, kThousand) ||
           IsSyllable(text, kTenThousand) || IsSyllable(text, kTrillion);
  }
  return false;
}

int NumeralWordKind(const char* text, bool unitMayContinue) {
  if (text == nullptr || text[0] == '\0') {
    return 0;
  }
  // Each bound limits which unit may still follow, so units must descend. In 삼천오백만, 천 lowers
  // smallBound to 100, 백 to 10, and 만 resets it to 1000 while largeBound drops to 0; another 만 or
  // an 억 would then be refused.
  int smallBound = 1000;
  int largeBound = 1000;
  bool digitRunOpen = false;
  bool afterDigitSyllable = false;
  char lastDigit = 0;
  int arabicDigits = 0;
  int digitSyllables = 0;
  int syllables = 0;
  std::size_t pos = 0;
  while (text[pos] != '\0') {
    const char* at = text + pos;
    const unsigned char c = static_cast<unsigned char>(at[0]);
    if (c >= '0' && c <= '9') {
      if (afterDigitSyllable) {
        return 0;
      }
      digitRunOpen = true;
      ++arabicDigits;
      ++pos;
      continue;
    }
    if (c == ',' && digitRunOpen && !afterDigitSyllable) {
      ++pos;
      continue;
    }
    // Requiring a second byte keeps the steps of two from jumping over the NUL.
    if (IsHighByte(at[0]) && at[1] != '\0') {
      if (IsUnitSyllable(at)) {
        bool allowed = false;
        if (IsSyllable(at, kThousand)) {
          allowed = smallBound == 1000;
          smallBound = 100;
        } else if (IsSyllable(at, kHundred)) {
          allowed = smallBound >= 100;
          smallBound = 10;
        } else if (IsSyllable(at, kTen)) {
          allowed = smallBound >= 10;
          smallBound = 0;
        } else if (IsSyllable(at, kTrillion)) {
          allowed = largeBound == 1000;
          largeBound = 100;
          smallBound = 1000;
        } else if (IsSyllable(at, kHundredMillion)) {
          allowed = largeBound >= 100;
          largeBound = 10;
          smallBound = 1000;
        } else {
          allowed = largeBound >= 10;
          largeBound = 0;
          smallBound = 1000;
        }
        if (!allowed) {
          return 0;
        }
        digitRunOpen = false;
        afterDigitSyllable = false;
        ++syllables;
        pos += 2;
        continue;
      }
      const char digit = DigitOfSyllable(at);
      if (digit != 0) {
        if (afterDigitSyllable || digitRunOpen) {
          return 0;
        }
        afterDigitSyllable = true;
        lastDigit = digit;
        ++digitSyllables;
        ++syllables;
        pos += 2;
        continue;
      }
    }
    // No numeral is required before the measure: 원 at the very start also gives 2, so
    // JoinNumeralWords checks the beginning separately.
    if (IsUnitWord(at, unitMayContinue)) {
      // 일원, 이원, 삼원, 사원 and 구원 are words of their own.
      const bool wordWithWon =
          IsSyllable(at, kWon) && pos == 2 && digitSyllables == 1 && DigitIn(lastDigit, "12349");
      return wordWithWon ? 0 : 2;
    }
    break;
  }
  const std::size_t consumed = pos;
  if (consumed == 0) {
    return 0;
  }
  if (consumed == 4 && syllables == 2 && IsNumeralLookalike(text, lastDigit)) {
    return 0;
  }
  if (text[consumed] == '\0') {
    return 1;
  }
  // Before other text, a single syllable or one to three plain digits is too little: 12 gives 0,
  // while 1234 or 3천 gives 3.
  const bool onlyArabic = arabicDigits == static_cast<int>(consumed) && arabicDigits < 4;
  if (digitSyllables <= 1 && consumed < 4 && (arabicDigits == 0 || onlyArabic)) {
    return 0;
  }
  return 3;
}

} // namespace qd::hwr::engine
