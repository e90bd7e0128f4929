// Transforms that replace single characters: any one code point by another,
// the backslash by the yen or won sign (as Japanese and Korean code pages
// show it), and back.
#ifndef QD_UNICODE_SUBSTITUTION_TRANSFORMS_H
#define QD_UNICODE_SUBSTITUTION_TRANSFORMS_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

class QD_UNICODE_EXPORT CharacterSubstitutionTransform : public UnicodeTransform {
 public:
  CharacterSubstitutionTransform(Char16Source& source, unsigned short from, unsigned short to);
  CharacterSubstitutionTransform(Char32Source& source, unsigned int from, unsigned int to);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;

  unsigned int from_;
  unsigned int to_;
};

// U+005C to U+00A5.
class QD_UNICODE_EXPORT BackslashToYenTransform : public CharacterSubstitutionTransform {
 public:
  explicit BackslashToYenTransform(Char16Source& source);
  explicit BackslashToYenTransform(Char32Source& source);
};

// U+005C to U+20A9.
class QD_UNICODE_EXPORT BackslashToWonTransform : public CharacterSubstitutionTransform {
 public:
  explicit BackslashToWonTransform(Char16Source& source);
  explicit BackslashToWonTransform(Char32Source& source);
};

// U+00A5 to U+005C and U+203E OVERLINE to U+007E.
class QD_UNICODE_EXPORT YenToBackslashAndOverbarToTildeTransform : public UnicodeNoTestTransform {
 public:
  explicit YenToBackslashAndOverbarToTildeTransform(Char16Source& source);
  explicit YenToBackslashAndOverbarToTildeTransform(Char32Source& source);
  bool FillBuffer() override;

 private:
  const unsigned int* Consume(const unsigned int* begin, const unsigned int* end,
                              unsigned int*& out, const unsigned int* stop) override;
};

#endif
