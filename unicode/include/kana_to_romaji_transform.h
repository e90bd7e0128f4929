// Kana written in Latin letters, by the Hepburn or the Kunrei system.
// Hiragana and katakana are read alike; everything else passes unchanged.
//
//   StringChar16Source reading(u"とうきょう");
//   KanaToHebonRomajiTransform romaji(reading, nullptr);  // "toukyou"
//
// A syllable's last letter is held back until the next character is seen,
// since a small kana (キャ kya) or the long mark (カー kaa) changes it; a
// small tsu doubles the next consonant (ッカ kka) and, at the very end of
// the text, writes nothing.
#ifndef QD_UNICODE_KANA_TO_ROMAJI_TRANSFORM_H
#define QD_UNICODE_KANA_TO_ROMAJI_TRANSFORM_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

class QD_UNICODE_EXPORT KanaToRomajiTransform : public UnicodeTransform {
 public:
  // True selects the Hepburn table, false the Kunrei table. A null test
  // transforms every character.
  KanaToRomajiTransform(Char16Source& source, const CharacterTest* test, bool hepburn);
  KanaToRomajiTransform(Char32Source& source, const CharacterTest* test, bool hepburn);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
  void AtEnd(unsigned int*& out) override;
  void Romanise(unsigned int c, unsigned int*& out);

  const char* const* table_;
  unsigned int sokuon_ = 0;  // a small tsu seen and not yet resolved
  unsigned int held_ = 0;    // the last letter of the previous syllable
  unsigned int context_ = 0; // 'h' after shi/chi, 'j' after ji, else 0
};

class QD_UNICODE_EXPORT KanaToHebonRomajiTransform : public KanaToRomajiTransform {
 public:
  KanaToHebonRomajiTransform(Char16Source& source, const CharacterTest* test);
  KanaToHebonRomajiTransform(Char32Source& source, const CharacterTest* test);
};

class QD_UNICODE_EXPORT KanaToKunreiRomajiTransform : public KanaToRomajiTransform {
 public:
  KanaToKunreiRomajiTransform(Char16Source& source, const CharacterTest* test);
  KanaToKunreiRomajiTransform(Char32Source& source, const CharacterTest* test);
};

#endif
