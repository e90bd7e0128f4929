// Numeral joining and conversion.
//
// Conversion first reads the numeral into a compact form, ASCII digits with
// the unit syllables kept as their two bytes (삼천오백만 → "3천5백만"),
// then assembles that form into digits: each large unit (만 10^4, 억 10^8,
// 조 10^12) closes a group of four places filled by the small units (천,
// 백, 십) and the digits before them. Groups are appended left to right,
// with a group of zeros for every level skipped (1조5 → 1 0000 0000 0005),
// behind eight leading zeros into which oversized digit runs may spill
// (35천 → 35000); the leading zeros are removed at the end.
#include "engine/numeral_conversion.h"

#include <cstring>
#include <string>

#include "engine/numeral_syllables.h"
#include "engine/numeral_words.h"

namespace qd::hwr::engine {
namespace {

bool IsHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

bool Is(const char* text, unsigned char first, unsigned char second) {
  return static_cast<unsigned char>(text[0]) == first &&
         static_cast<unsigned char>(text[1]) == second;
}

// 만 1, 억 2, 조 3; 0 for anything else.
int LargeLevel(const char* text) {
  if (Is(text, 0xB8, 0xB8)) {
    return 1;
  }
  if (Is(text, 0xBE, 0xEF)) {
    return 2;
  }
  if (Is(text, 0xC1, 0xB6)) {
    return 3;
  }
  return 0;
}

// The place of a small unit in its group of four: 천 0, 백 1, 십 2.
int SmallPlace(const char* text) {
  if (Is(text, 0xC3, 0xB5)) {
    return 0;
  }
  if (Is(text, 0xB9, 0xE9)) {
    return 1;
  }
  return 2;
}

// Writes digits right-aligned so that the last lands on end; digits that do
// not fit spill left, never before the start of out.
void WriteDigits(std::string& out, std::size_t end, const std::string& digits) {
  std::size_t at = end;
  for (std::size_t i = digits.size(); i-- > 0;) {
    out[at] = digits[i];
    if (at == 0) {
      return;
    }
    --at;
  }
}

// Assembles the compact form (digits and unit syllables) into digits. A
// form whose large units do not descend (만만, 만억) is given back as it
// stands.
std::string AssembleNumber(const std::string& form) {
  std::string out(8, '0');
  int previousLevel = 10;
  bool atStart = true;
  std::size_t pos = 0;
  const char* text = form.c_str();
  while (true) {
    // The segment up to the next large unit or the end.
    std::size_t end = pos;
    int level = 0;
    while (end < form.size()) {
      if (IsHigh(text[end])) {
        level = LargeLevel(text + end);
        if (level != 0) {
          break;
        }
        end += 2;
      } else {
        ++end;
      }
    }
    if (level >= previousLevel) {
      return form;
    }
    if (!atStart) {
      out.append(static_cast<std::size_t>(previousLevel - level - 1) * 4, '0');
    }
    const std::size_t group = out.size();
    out.append(4, '0');
    if (pos == end) {
      out[group + 3] = '1';
    } else {
      std::string digits;
      for (std::size_t i = pos; i < end;) {
        if (IsHigh(text[i])) {
          const std::size_t place = group + static_cast<std::size_t>(SmallPlace(text + i));
          if (digits.empty()) {
            out[place] = '1';
          } else {
            WriteDigits(out, place, digits);
          }
          digits.clear();
          i += 2;
        } else {
          digits += text[i];
          ++i;
        }
      }
      if (!digits.empty()) {
        WriteDigits(out, group + 3, digits);
      }
    }
    atStart = false;
    if (level == 0) {
      break;
    }
    previousLevel = level;
    pos = end + 2;
    if (pos >= form.size()) {
      // 3만 is 30000: the unit that ends the text fills its own levels.
      out.append(static_cast<std::size_t>(level) * 4, '0');
      break;
    }
  }
  const std::size_t first = out.find_first_not_of('0');
  // An all-zero number (0만) keeps one zero rather than vanishing.
  return first == std::string::npos ? std::string("0") : out.substr(first);
}

void CopyOut(const std::string& result, char* output, std::size_t capacity) {
  if (capacity == 0) {
    return;
  }
  std::size_t length = result.size() < capacity - 1 ? result.size() : capacity - 1;
  if (length < result.size()) {
    // Never cut a two-byte character in half: count whole characters.
    std::size_t whole = 0;
    while (whole < length) {
      const std::size_t step = IsHigh(result[whole]) ? 2 : 1;
      if (whole + step > length) {
        break;
      }
      whole += step;
    }
    length = whole;
  }
  std::memcpy(output, result.data(), length);
  output[length] = '\0';
}

bool IsSeparator(char c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }

bool IsAsciiPunctuation(char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7E);
}

// Whether text begins with a digit, a digit syllable or a unit syllable.
bool BeginsWithNumeral(const char* text) {
  return (text[0] >= '0' && text[0] <= '9') ||
         (IsHigh(text[0]) && text[1] != '\0' &&
          (DigitOfSyllable(text) != 0 || IsUnitSyllable(text)));
}

// Whether the token [start, end) ends in a unit syllable, found by walking
// its characters so that a stray lead byte never shifts the pairing.
bool EndsWithUnit(const char* text, std::size_t start, std::size_t end) {
  std::size_t last = end;
  for (std::size_t i = start; i < end;) {
    last = i;
    i += (IsHigh(text[i]) && i + 1 < end) ? 2 : 1;
  }
  return last + 2 == end && IsUnitSyllable(text + last);
}

constexpr std::size_t kMaxJoinedToken = 30;
constexpr std::size_t kMaxJoinedPair = 50;

} // namespace

void JoinNumeralWords(char* text) {
  if (text == nullptr) {
    return;
  }
  std::size_t pos = 0;
  while (true) {
    while (text[pos] != '\0' && IsSeparator(text[pos])) {
      ++pos;
    }
    if (text[pos] == '\0') {
      return;
    }
    const std::size_t start = pos;
    std::size_t end = start;
    while (text[end] != '\0' && !IsSeparator(text[end])) {
      ++end;
    }
    bool joined = false;
    if (text[end] != '\0' && end - start <= kMaxJoinedToken && EndsWithUnit(text, start, end)) {
      std::size_t follow = end;
      while (text[follow] == ' ') {
        ++follow;
      }
      std::size_t followEnd = follow;
      while (text[followEnd] != '\0' && !IsSeparator(text[followEnd]) &&
             !IsAsciiPunctuation(text[followEnd])) {
        ++followEnd;
      }
      const std::size_t tokenLength = end - start;
      const std::size_t followLength = followEnd - follow;
      if (followLength > 0 && follow > end && tokenLength + followLength <= kMaxJoinedPair &&
          BeginsWithNumeral(text + follow)) {
        // The following word is judged by itself: judged with the text
        // behind it, a last 만 followed by a space reads as no numeral, and
        // a chain such as 삼천 오백 만 would stop half joined.
        char together[kMaxJoinedPair + 1];
        std::memcpy(together, text + follow, followLength);
        together[followLength] = '\0';
        const bool followIsNumeral = NumeralWordKind(together, true) != 0;
        std::memcpy(together, text + start, tokenLength);
        std::memcpy(together + tokenLength, text + follow, followLength);
        together[tokenLength + followLength] = '\0';
        if (followIsNumeral && NumeralWordKind(together, true) != 0) {
          // The word moves one byte left over the separator before it, and
          // the space goes behind it; a word that ends the text keeps the
          // terminator where it was.
          if (text[followEnd] == '\0') {
            std::memmove(text + follow - 1, text + follow, followLength);
            text[followEnd - 1] = ' ';
          } else {
            std::memmove(text + follow - 1, text + follow, followLength + 1);
            text[followEnd] = ' ';
          }
          joined = true;
        }
      }
    }
    if (!joined) {
      pos = end;
    }
  }
}

char ConvertNumeralText(const char* text, char* output, std::size_t capacity) {
  if (text == nullptr) {
    CopyOut(std::string(), output, capacity);
    return 0;
  }
  std::string form;
  bool changed = false;
  bool unitsSeen = false;
  std::size_t pos = 0;
  while (text[pos] != '\0') {
    const char c = text[pos];
    if (IsHigh(c)) {
      if (text[pos + 1] == '\0') {
        break;
      }
      const char digit = DigitOfSyllable(text + pos);
      if (digit != 0) {
        form += digit;
      } else if (IsUnitSyllable(text + pos)) {
        form.append(text + pos, 2);
        unitsSeen = true;
      } else {
        break;
      }
      changed = true;
      pos += 2;
    } else {
      if (c >= '0' && c <= '9') {
        form += c;
      } else {
        changed = true;
      }
      ++pos;
    }
  }
  if (form.empty()) {
    CopyOut(text, output, capacity);
    return 0;
  }
  std::string result = unitsSeen ? AssembleNumber(form) : form;
  if (text[pos] != '\0') {
    result += text + pos;
    CopyOut(result, output, capacity);
    return '$';
  }
  CopyOut(result, output, capacity);
  return changed ? '+' : '#';
}

} // namespace qd::hwr::engine
