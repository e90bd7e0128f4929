// Spacing and combining forms of the diacritics: U+00B4 ACUTE ACCENT and
// U+0301 COMBINING ACUTE ACCENT, U+309B and U+3099, and 26 more pairs.
#ifndef QD_UNICODE_MARK_TRANSFORMS_H
#define QD_UNICODE_MARK_TRANSFORMS_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

// A combining mark becomes its spacing form; a space before it, which only
// carried the mark, is dropped (U+0020 U+0301 becomes U+00B4).
class QD_UNICODE_EXPORT ToSpacingMarkTransform : public UnicodeTransform {
 public:
  ToSpacingMarkTransform(Char16Source& source, const CharacterTest* test);
  ToSpacingMarkTransform(Char32Source& source, const CharacterTest* test);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
  void AtEnd(unsigned int*& out) override;

  bool space_ = false; // a space is held
};

// A spacing diacritic becomes its combining mark; after a space it gets a
// space of its own to sit on (U+0020 U+00A8 becomes U+0020 U+0020 U+0308).
class QD_UNICODE_EXPORT ToCombiningMarkTransform : public UnicodeTransform {
 public:
  ToCombiningMarkTransform(Char16Source& source, const CharacterTest* test);
  ToCombiningMarkTransform(Char32Source& source, const CharacterTest* test);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;

  bool space_ = false; // the last code point was a space
};

#endif
