// Halfwidth (hankaku) and fullwidth (zenkaku) katakana. Halfwidth katakana
// write the voiced and semi-voiced marks as characters of their own after
// the kana (U+FF76 U+FF9E); fullwidth text has precomposed kana (U+30AC).
#ifndef QD_UNICODE_KATAKANA_WIDTH_TRANSFORMS_H
#define QD_UNICODE_KATAKANA_WIDTH_TRANSFORMS_H

#include "normalization_transform.h"
#include "qd_unicode_export.h"
#include "unicode_transform.h"

// Halfwidth to fullwidth, joining a kana and its mark (U+FF76 U+FF9E becomes
// U+30AC); everything else with a fullwidth form gets it (U+0041, U+FF21).
class QD_UNICODE_EXPORT HankakuKatakanaToZenkakuTransform : public UnicodeTransform {
 public:
  HankakuKatakanaToZenkakuTransform(Char16Source& source, const CharacterTest* test);
  HankakuKatakanaToZenkakuTransform(Char32Source& source, const CharacterTest* test);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
  void AtEnd(unsigned int*& out) override;

  bool pending_ = false; // a halfwidth kana waits for its mark
  unsigned int pendingChar_ = 0;
};

// Fullwidth to halfwidth. Reads the source decomposed, so that a voiced
// kana arrives as kana and mark (U+30AC as U+30AB U+3099) and becomes two
// halfwidth characters; the prolonged sound mark U+30FC becomes halfwidth
// only after katakana.
class QD_UNICODE_EXPORT ZenkakuKatakanaToHankakuTransform : public UnicodeTransform {
 public:
  ZenkakuKatakanaToHankakuTransform(Char16Source& source, const CharacterTest* test);
  ZenkakuKatakanaToHankakuTransform(Char32Source& source, const CharacterTest* test);
  ~ZenkakuKatakanaToHankakuTransform() override;
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;

  bool katakana_ = false; // the last character written was katakana
  NormalizationTransform decomposed_;
};

#endif
