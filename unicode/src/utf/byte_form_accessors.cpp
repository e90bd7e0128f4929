// The accessors of the library's variations and of the byte forms of UTF-16
// and UTF-32. A byte form is reached from its parent by its path of
// variations; the accessor makes sure the parent and every variation of the
// path exist (each one creates its variants as it comes into being) and then
// looks the form up.
#include <initializer_list>

#include "byte_order_mark.h"
#include "byte_order_variations.h"
#include "encoding_variation.h"
#include "java_escape_encoding.h"
#include "text_encoding.h"
#include "utf7_encoding.h"
#include "utf8_encoding.h"
#include "utf_ebcdic_encoding.h"

namespace {

using VariationAccessor = const EncodingVariation& (*)();

// Finds the form of parent that has all the variations in path applied. The identifiers are added
// up, so a path of ByteOrderMark and PlatformByteOrder looks for the one variant that carries
// both, not for two separate ones.
CharEncoding& byte_form(const TextEncoding& parent, std::initializer_list<VariationAccessor> path) {
  EncodingVariationID variations = EncodingVariationID::None();
  // Calling the accessor does two jobs: it brings the variation into being, which derives its
  // variants, and it yields the identifier. The loop must therefore finish before the lookup, or
  // the form might not exist yet.
  for (VariationAccessor accessor : path) variations += accessor().GetEncodingVariationID();
  const TextEncoding* form = parent.LookupVariant(variations);
  if (form == nullptr || !form->IsCharEncoding())
    throw qd_logic_error(); // the variations did not derive it
  // The lookup returns a const pointer while the public accessors return a mutable reference,
  // hence the cast.
  return *const_cast<TextEncoding*>(form)->AsCharEncoding();
}

} // namespace

// Created supplies the variation as an object of its concrete class; callers see only the
// EncodingVariation interface.
const EncodingVariation& EncodingVariation::ByteOrderMark() {
  return RealEncodingVariation::Created<ByteOrderMarkVariation>();
}
const EncodingVariation& EncodingVariation::UTF8() {
  return RealEncodingVariation::Created<UTF8Variation>();
}
const EncodingVariation& EncodingVariation::BigEndian() {
  return RealEncodingVariation::Created<BigEndianVariation>();
}
const EncodingVariation& EncodingVariation::LittleEndian() {
  return RealEncodingVariation::Created<LittleEndianVariation>();
}
const EncodingVariation& EncodingVariation::PlatformByteOrder() {
  return RealEncodingVariation::Created<PlatformByteOrderVariation>();
}

// The static reference is bound on the first call, so later calls skip the lookup. The language
// makes that initialization thread-safe, and if byte_form throws, the reference stays unset and
// the next call tries again. The accessors below work the same way.
CharEncoding& CharEncoding::UTF16() {
  static CharEncoding& form =
      byte_form(Char16Encoding::UTF16(), {&EncodingVariation::PlatformByteOrder});
  return form;
}
// The very same object as UTF16(), so the two compare equal by address.
CharEncoding& CharEncoding::UCS2() { return UTF16(); }

// Unlike UTF16(), this path includes the byte-order mark. The mark belongs to the 16-bit layer and
// the byte order turns its units into bytes.
CharEncoding& CharEncoding::Unicode20ByteStream() {
  static CharEncoding& form =
      byte_form(Char16Encoding::UTF16(),
                {&EncodingVariation::ByteOrderMark, &EncodingVariation::PlatformByteOrder});
  return form;
}

// Fixed big-endian order without a mark, so a reader has to know the order beforehand.
CharEncoding& CharEncoding::Unicode20BigEndian() {
  static CharEncoding& form = byte_form(Char16Encoding::UTF16(), {&EncodingVariation::BigEndian});
  return form;
}

CharEncoding& CharEncoding::UTF32() {
  static CharEncoding& form =
      byte_form(Char32Encoding::UTF32(), {&EncodingVariation::PlatformByteOrder});
  return form;
}

CharEncoding& CharEncoding::UTF32ByteStream() {
  static CharEncoding& form =
      byte_form(Char32Encoding::UTF32(),
                {&EncodingVariation::ByteOrderMark, &EncodingVariation::PlatformByteOrder});
  return form;
}

CharEncoding& CharEncoding::UTF32BigEndian() {
  static CharEncoding& form = byte_form(Char32Encoding::UTF32(), {&EncodingVariation::BigEndian});
  return form;
}

// Derived from UTF-32, so its parent's units are whole code points. The Unicode 1.1 form of UTF-8
// further down hangs on a 16-bit parent instead.
CharEncoding& CharEncoding::Unicode20UTF8() {
  static CharEncoding& form = byte_form(Char32Encoding::UTF32(), {&EncodingVariation::UTF8});
  return form;
}
CharEncoding& CharEncoding::UTF8() { return Unicode20UTF8(); }

// The byte forms of Unicode 1.1, and the UTF-7, UTF-EBCDIC and Java escape
// forms.
const EncodingVariation& EncodingVariation::UTF7() {
  return RealEncodingVariation::Created<UTF7Variation>();
}
const EncodingVariation& EncodingVariation::Java() {
  return RealEncodingVariation::Created<JavaVariation>();
}
const EncodingVariation& EncodingVariation::UTF8EBCDIC() {
  return RealEncodingVariation::Created<UTF8EBCDICVariation>();
}

// The same path as Unicode20ByteStream, but from the Unicode11 parent, so the two are distinct
// encodings even though the variations match.
CharEncoding& CharEncoding::Unicode11ByteStream() {
  static CharEncoding& form =
      byte_form(Char16Encoding::Unicode11(),
                {&EncodingVariation::ByteOrderMark, &EncodingVariation::PlatformByteOrder});
  return form;
}

CharEncoding& CharEncoding::Unicode11BigEndian() {
  static CharEncoding& form =
      byte_form(Char16Encoding::Unicode11(), {&EncodingVariation::BigEndian});
  return form;
}

CharEncoding& CharEncoding::Unicode11UTF8() {
  static CharEncoding& form = byte_form(Char16Encoding::Unicode11(), {&EncodingVariation::UTF8});
  return form;
}

// UTF-7 starts from the 16-bit parent, unlike Unicode20UTF8, because its base64 runs encode 16-bit
// units.
CharEncoding& CharEncoding::Unicode20UTF7() {
  static CharEncoding& form = byte_form(Char16Encoding::UTF16(), {&EncodingVariation::UTF7});
  return form;
}

CharEncoding& CharEncoding::Unicode11UTF7() {
  static CharEncoding& form = byte_form(Char16Encoding::Unicode11(), {&EncodingVariation::UTF7});
  return form;
}

CharEncoding& CharEncoding::Unicode20UTF8EBCDIC() {
  static CharEncoding& form = byte_form(Char16Encoding::UTF16(), {&EncodingVariation::UTF8EBCDIC});
  return form;
}

// The Unicode 2.0 and 1.1 pair share one variation and differ only in the parent passed to
// byte_form.
CharEncoding& CharEncoding::Unicode11UTF8EBCDIC() {
  static CharEncoding& form =
      byte_form(Char16Encoding::Unicode11(), {&EncodingVariation::UTF8EBCDIC});
  return form;
}

CharEncoding& CharEncoding::Unicode20Java() {
  static CharEncoding& form = byte_form(Char16Encoding::UTF16(), {&EncodingVariation::Java});
  return form;
}

// Created on demand like the rest: the Java variation need not exist before this call, since
// byte_form invokes its accessor.
CharEncoding& CharEncoding::Unicode11Java() {
  static CharEncoding& form = byte_form(Char16Encoding::Unicode11(), {&EncodingVariation::Java});
  return form;
}
