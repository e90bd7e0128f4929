// Kanji numerals to ASCII digits, written from the highest digit down as
// the number is read. A number is a run of groups of four digits, each
// built from digits and 十 百 千 and closed by a group marker (万 10^4,
// 億 10^8, 兆 10^12, 京 10^16). Digits are written as soon as a group
// closes; the "owed zeros" count the positions below the last digit
// written, which are filled with zeros unless a later group fills them.
#include "latin_number_transform.h"

#include "unicode_character.h"

namespace {

const unsigned int kZero = 0x3007; // 〇

// The value 1 to 9 of a digit kanji, else 0.
int DigitValue(unsigned int c) {
  switch (c) {
  case 0x4E00: return 1;
  case 0x4E8C: return 2;
  case 0x4E09: return 3;
  case 0x56DB: return 4;
  case 0x4E94: return 5;
  case 0x516D: return 6;
  case 0x4E03: return 7;
  case 0x516B: return 8;
  case 0x4E5D: return 9;
  default: return 0;
  }
}

// 十 百 千, else 0.
int Multiplier(unsigned int c) {
  return c == 0x5341 ? 10 : c == 0x767E ? 100 : c == 0x5343 ? 1000 : 0;
}

// The place of 万 億 兆 京, else 0.
int GroupPlace(unsigned int c) {
  return c == 0x4E07 ? 4 : c == 0x5104 ? 8 : c == 0x5146 ? 12 : c == 0x4EAC ? 16 : 0;
}

// The most one character writes: completing a number after 京 writes
// sixteen owed zeros, and then the character itself.
const unsigned int kLongestStep = 17;

} // namespace

ToLatinNumberTransform::ToLatinNumberTransform(Char16Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

ToLatinNumberTransform::ToLatinNumberTransform(Char32Source& source, const CharacterTest* test)
    : UnicodeTransform(source, test) {}

// Another character is taken only while its longest output still fits.
bool ToLatinNumberTransform::FillBuffer() { return Refill(kBufferSize - kLongestStep + 1); }

const unsigned int* ToLatinNumberTransform::Consume(const unsigned int* p, const unsigned int* end,
                                                    unsigned int*& out, const unsigned int* stop) {
  for (; p < end && out < stop; ++p) Convert(*p, out);
  return p;
}

void ToLatinNumberTransform::AtEnd(unsigned int*& out) { CompleteKanjiNumber(out); }

void ToLatinNumberTransform::Convert(unsigned int c, unsigned int*& out) {
  if (!Selected(c)) {
    CompleteKanjiNumber(out);
    *out++ = c;
    return;
  }
  if (c == kZero) {
    if (pendingDigit_ != 0) CompleteKanjiNumber(out);
    *out++ = '0';
    return;
  }
  if (const int digit = DigitValue(c)) {
    if (pendingDigit_ != 0) CompleteKanjiNumber(out); // digits one after another
    pendingDigit_ = digit;
    return;
  }
  if (const int m = Multiplier(c)) {
    groupValue_ += (pendingDigit_ != 0 ? pendingDigit_ : 1) * m; // a bare 十 is 一十
    pendingDigit_ = 0;
    return;
  }
  if (const int place = GroupPlace(c)) {
    WriteGroup(place, out);
    return;
  }
  CompleteKanjiNumber(out);
  const int value = UnicodeCharacter::DecimalDigitValue(c);
  *out++ = value >= 0 ? static_cast<unsigned int>('0' + value) : c;
}

// The thousands to units digits of the group at positions place + 3 to
// place. Zeros are written only below a digit already written.
void ToLatinNumberTransform::WriteGroupDigits(int place, unsigned int*& out) {
  int value = groupValue_;
  for (int position = place + 3, scale = 1000; position >= place; --position, scale /= 10) {
    const int digit = value / scale;
    value %= scale;
    if (digit != 0) {
      *out++ = static_cast<unsigned int>('0' + digit);
      owedZeros_ = position;
    } else if (owedZeros_ > position) {
      *out++ = '0';
      owedZeros_ = position;
    }
  }
  groupValue_ = 0;
}

void ToLatinNumberTransform::WriteGroup(int place, unsigned int*& out) {
  groupValue_ += pendingDigit_;
  pendingDigit_ = 0;
  if (groupValue_ == 0) groupValue_ = 1; // a bare 万 is 一万
  if (place <= 8) {
    while (owedZeros_ > place + 4) {
      *out++ = '0';
      --owedZeros_;
    }
  }
  WriteGroupDigits(place, out);
}

void ToLatinNumberTransform::CompleteKanjiNumber(unsigned int*& out) {
  groupValue_ += pendingDigit_;
  pendingDigit_ = 0;
  if (groupValue_ != 0) {
    while (owedZeros_ > 4) {
      *out++ = '0';
      --owedZeros_;
    }
    WriteGroupDigits(0, out);
  }
  while (owedZeros_ > 0) {
    *out++ = '0';
    --owedZeros_;
  }
}
