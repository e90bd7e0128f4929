// Numbers written with kanji numerals become ASCII decimal digits, and
// every other decimal digit of Unicode its ASCII digit. Both ways of
// writing are read: digit by digit (二〇二三, 2023) and with multipliers
// (二千二十三; 一億三千万, 130000000). Everything else passes unchanged.
//
//   StringChar16Source price(u"五十万円");
//   ToLatinNumberTransform digits(price, nullptr);  // "500000円"
#ifndef QD_UNICODE_LATIN_NUMBER_TRANSFORM_H
#define QD_UNICODE_LATIN_NUMBER_TRANSFORM_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

class QD_UNICODE_EXPORT ToLatinNumberTransform : public UnicodeTransform {
 public:
  // A null test transforms every character; a rejected character ends the
  // number in progress and passes unchanged.
  ToLatinNumberTransform(Char16Source& source, const CharacterTest* test);
  ToLatinNumberTransform(Char32Source& source, const CharacterTest* test);
  bool FillBuffer() override;

  // Writes the number being built at out and advances out: at most sixteen
  // code points.
  void CompleteKanjiNumber(unsigned int*& out);

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
  void AtEnd(unsigned int*& out) override;
  void Convert(unsigned int c, unsigned int*& out);
  void WriteGroup(int place, unsigned int*& out);
  void WriteGroupDigits(int place, unsigned int*& out);

  int pendingDigit_ = 0; // 1 to 9: the last digit kanji, not yet placed
  int groupValue_ = 0;   // below 10,000: the group of four being built
  int owedZeros_ = 0;    // digit positions below the last digit written
};

#endif
