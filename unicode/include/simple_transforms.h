// The one-character transforms: case, width, hiragana and katakana, small
// and large kana. Each static Transform maps one code point without a test;
// the runtime's towupper and towctrans use the same mappings.
#ifndef QD_UNICODE_SIMPLE_TRANSFORMS_H
#define QD_UNICODE_SIMPLE_TRANSFORMS_H

#include "qd_unicode_export.h"
#include "unicode_transform.h"

// The simple uppercase mapping of Unicode 4.0 (U+00FF to U+0178); code
// points above U+FFFF stay.
class QD_UNICODE_EXPORT ToUppercaseTransform : public SimpleTransform {
 public:
  ToUppercaseTransform(Char16Source& source, const CharacterTest* test);
  ToUppercaseTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// The simple lowercase mapping; code points above U+FFFF stay.
class QD_UNICODE_EXPORT ToLowercaseTransform : public SimpleTransform {
 public:
  ToLowercaseTransform(Char16Source& source, const CharacterTest* test);
  ToLowercaseTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// To the fullwidth form: ASCII and the space to their wide forms, halfwidth
// katakana, Hangul and symbols to their ordinary forms.
class QD_UNICODE_EXPORT ToFullwidthTransform : public SimpleTransform {
 public:
  ToFullwidthTransform(Char16Source& source, const CharacterTest* test);
  ToFullwidthTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// The exact inverse of ToFullwidthTransform.
class QD_UNICODE_EXPORT ToHalfwidthTransform : public SimpleTransform {
 public:
  ToHalfwidthTransform(Char16Source& source, const CharacterTest* test);
  ToHalfwidthTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// Hiragana U+3041-U+3094 and U+309D-U+309E to katakana.
class QD_UNICODE_EXPORT ToKatakanaTransform : public SimpleTransform {
 public:
  ToKatakanaTransform(Char16Source& source, const CharacterTest* test);
  ToKatakanaTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// Katakana U+30A1-U+30F4 and U+30FD-U+30FE to hiragana, U+30F5 and U+30F6
// to U+304B and U+3051. The static Transform also turns halfwidth katakana
// into hiragana; the stream does not.
class QD_UNICODE_EXPORT ToHiraganaTransform : public SimpleTransform {
 public:
  ToHiraganaTransform(Char16Source& source, const CharacterTest* test);
  ToHiraganaTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// Small kana to large (U+30E3 to U+30E4); the small tsu stays.
class QD_UNICODE_EXPORT SmallToLargeKanaTransform : public SimpleTransform {
 public:
  SmallToLargeKanaTransform(Char16Source& source, const CharacterTest* test);
  SmallToLargeKanaTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

// Large kana to small; the large tsu stays.
class QD_UNICODE_EXPORT LargeToSmallKanaTransform : public SimpleTransform {
 public:
  LargeToSmallKanaTransform(Char16Source& source, const CharacterTest* test);
  LargeToSmallKanaTransform(Char32Source& source, const CharacterTest* test);
  void TransformChar(unsigned int& c) const override;
  static unsigned int Transform(unsigned int c);
};

#endif
