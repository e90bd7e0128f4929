#include "engine/numeral_syllables.h"

namespace qd::hwr::engine {
namespace {

struct Syllable {
  unsigned char first;
  unsigned char second;
};

bool StartsWith(const char* text, Syllable syllable) {
  // The second byte is read only when the first matched, so a text that
  // ends after one byte is never read past its NUL.
  return text != nullptr && static_cast<unsigned char>(text[0]) == syllable.first &&
         static_cast<unsigned char>(text[1]) == syllable.second;
}

} // namespace

char DigitOfSyllable(const char* text) {
  static const Syllable kDigits[] = {
      {0xC0, 0xCF}, // 일
      {0xC0, 0xCC}, // 이
      {0xBB, 0xEF}, // 삼
      {0xBB, 0xE7}, // 사
      {0xBF, 0xC0}, // 오
      {0xC0, 0xB0}, // 육
      {0xC4, 0xA5}, // 칠
      {0xC6, 0xC8}, // 팔
      {0xB1, 0xB8}, // 구
  };
  for (int i = 0; i < 9; ++i) {
    if (StartsWith(text, kDigits[i])) {
      return static_cast<char>('1' + i);
    }
  }
  return 0;
}

bool IsUnitSyllable(const char* text) {
  static const Syllable kUnits[] = {
      {0xBD, 0xCA}, // 십
      {0xB9, 0xE9}, // 백
      {0xC3, 0xB5}, // 천
      {0xB8, 0xB8}, // 만
      {0xBE, 0xEF}, // 억
      {0xC1, 0xB6}, // 조
  };
  for (const Syllable& unit : kUnits) {
    if (StartsWith(text, unit)) {
      return true;
    }
  }
  return false;
}

} // namespace qd::hwr::engine
