// The one-character transforms, over the library's one set of mappings.
#include "simple_transforms.h"

#include "properties/character_mapping.h"

namespace character_mapping = qd::unicode::internal::character_mapping;

// Defines both constructors, the mapping of a single character, and the hook that
// SimpleTransform::Consume calls for each selected character. The hook overwrites its argument, so
// a mapping here turns one character into exactly one. Transform applies no CharacterTest; the
// selection happens in Consume.
#define QD_SIMPLE_TRANSFORM(Class, mapping)                                                        \
  Class::Class(Char16Source& source, const CharacterTest* test) : SimpleTransform(source, test) {} \
  Class::Class(Char32Source& source, const CharacterTest* test) : SimpleTransform(source, test) {} \
  unsigned int Class::Transform(unsigned int c) { return character_mapping::mapping(c); }          \
  void Class::TransformChar(unsigned int& c) const { c = Transform(c); }

QD_SIMPLE_TRANSFORM(ToUppercaseTransform, ToUppercase)
QD_SIMPLE_TRANSFORM(ToLowercaseTransform, ToLowercase)
QD_SIMPLE_TRANSFORM(ToFullwidthTransform, ToFullwidth)
QD_SIMPLE_TRANSFORM(ToHalfwidthTransform, ToHalfwidth)
QD_SIMPLE_TRANSFORM(ToKatakanaTransform, ToKatakana)
QD_SIMPLE_TRANSFORM(SmallToLargeKanaTransform, SmallToLargeKana)
QD_SIMPLE_TRANSFORM(LargeToSmallKanaTransform, LargeToSmallKana)

#undef QD_SIMPLE_TRANSFORM

// The stream maps katakana only; the static mapping takes halfwidth
// katakana too.
ToHiraganaTransform::ToHiraganaTransform(Char16Source& source, const CharacterTest* test)
    : SimpleTransform(source, test) {}
ToHiraganaTransform::ToHiraganaTransform(Char32Source& source, const CharacterTest* test)
    : SimpleTransform(source, test) {}
unsigned int ToHiraganaTransform::Transform(unsigned int c) {
  return character_mapping::ToHiragana(c);
}
// The macro's classes share one mapping between Transform and this hook. Here the two call
// different functions, so the macro cannot generate this class, and forwarding to Transform would
// change what the stream does to halfwidth katakana.
void ToHiraganaTransform::TransformChar(unsigned int& c) const {
  c = character_mapping::KatakanaToHiragana(c);
}
