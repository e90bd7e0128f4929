// The UTF-8 variation and its variants, and the UTF-8 form with a signature
// that the variation remembers when it makes it.
#include "text_encoding.h"
#include "utf/variant_generation.h"
#include "utf8_encoding.h"

using qd::unicode::internal::CanTakeAnotherVariation;
using qd::unicode::internal::IsUnicode11Form;

namespace {

// Given only to the form made straight from plain UTF-16 or plain UTF-32. The null entry ends the
// list.
const char* utf8names[] = {"UTF8", "UTF-8", nullptr};
const char* utf8bomNames[] = {"UTF8BOM", nullptr};

// U+FFFD in UTF-8, shared by the variants of UTF-16 and UTF-32: 0xFFFD splits into 1111, 111111
// and 111101, which give EF, BF and BD.
const unsigned char kReplacementInUTF8[] = {0xEF, 0xBF, 0xBD};

// The UTF-8 form of UTF-32 with a byte-order mark, once made.
CharEncoding* gUTF8BOM = nullptr;

} // namespace

UTF8Variation::UTF8Variation()
    : RealEncodingVariation(EncodingVariationID::UTF8(), utf8names, nullptr) {}

UTF8Variation::~UTF8Variation() = default;

void UTF8Variation::GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  TextEncodingID id = encoding.GetTextEncodingID();
  // Surrogates are paired unless the base is Unicode 1.1. There the encoder takes D800 as a plain
  // value and writes ED A0 80.
  bool pairSurrogates = id.GetBaseEncodingID() != TextEncodingID::Unicode11();
  // The whole identifier is compared, so a parent that already carries a variation gets a variant
  // without these names.
  const char** names = id == TextEncodingID::UTF16() ? utf8names : nullptr;
  AddVariant(new UTF8EncodingVariantOfUTF16(encoding, *this, pairSurrogates, names));
}

void UTF8Variation::GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  TextEncodingID id = encoding.GetTextEncodingID();
  // Exactly UTF-32 plus the byte-order mark and nothing more; a parent with a further variation
  // does not match and leaves gUTF8BOM alone.
  bool marked = id == TextEncodingID::UTF32() + EncodingVariationID::ByteOrderMark();
  const char** names = id == TextEncodingID::UTF32() ? utf8names : marked ? utf8bomNames : nullptr;
  auto* variant = new UTF8EncodingVariantOfUTF32(encoding, *this, true, names);
  AddVariant(variant);
  // This is the one place that sets the pointer CharEncoding::UTF8BOM hands out.
  if (marked) gUTF8BOM = variant;
}

// Makes sure that UTF-32 and the two variations of the path exist, so that
// an early caller never finds the remembered form missing.
CharEncoding& CharEncoding::UTF8BOM() {
  Char32Encoding::UTF32();
  EncodingVariation::ByteOrderMark();
  EncodingVariation::UTF8();
  // The pointer is still null if the calls above never brought the marked form of UTF-32 through
  // GenerateVariantOfChar32Encoding.
  if (gUTF8BOM == nullptr) throw qd_logic_error(); // the variations did not derive it
  return *gUTF8BOM;
}

UTF8EncodingVariantOfUTF16::UTF8EncodingVariantOfUTF16(const Char16Encoding& parent,
                                                       const EncodingVariation& variation,
                                                       bool pairSurrogates, const char** names)
    : TranscodedVariant(parent, variation, names,
                        IsUnicode11Form(parent) ? "UNICODE-1-1-UTF-8" : "UTF-8"),
      pairSurrogates_(pairSurrogates) {}

UTF8EncodingVariantOfUTF16::~UTF8EncodingVariantOfUTF16() = default;

// Points the caller at the static array, which must not be freed, and returns its length, 3. The
// second argument is ignored.
unsigned long UTF8EncodingVariantOfUTF16::SubstituteChars(const unsigned char*& bytes,
                                                          unsigned long) const {
  bytes = kReplacementInUTF8;
  return sizeof kReplacementInUTF8;
}

bool UTF8EncodingVariantOfUTF16::IsTextModeSafe() const { return true; }

BlockConverter_8_to_16* UTF8EncodingVariantOfUTF16::CreateDecoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF8ToUTF16;
}

BlockConverter_16_to_8* UTF8EncodingVariantOfUTF16::CreateEncoder(
    UnicodeLibAllocator& allocator) const {
  // The flag chosen when the variant was generated decides here whether two surrogate units become
  // one four-byte character or two three-byte ones.
  return new (allocator) UTF16ToUTF8(pairSurrogates_);
}

// The unnamed bool is ignored. It matches the argument list of the UTF-16 variant, but code points
// need no pairing choice.
UTF8EncodingVariantOfUTF32::UTF8EncodingVariantOfUTF32(const Char32Encoding& parent,
                                                       const EncodingVariation& variation, bool,
                                                       const char** names)
    : TranscodedVariant(parent, variation, names, "UTF-8") {}

UTF8EncodingVariantOfUTF32::~UTF8EncodingVariantOfUTF32() = default;

unsigned long UTF8EncodingVariantOfUTF32::SubstituteChars(const unsigned char*& bytes,
                                                          unsigned long) const {
  bytes = kReplacementInUTF8;
  return sizeof kReplacementInUTF8;
}

bool UTF8EncodingVariantOfUTF32::IsTextModeSafe() const { return true; }

CharEncodingDetector* UTF8EncodingVariantOfUTF32::CreateEncodingDetector(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF8Detector(*this);
}

Transcoder<char, unsigned int>* UTF8EncodingVariantOfUTF32::CreateDecoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF8ToUTF32;
}

Transcoder<unsigned int, char>* UTF8EncodingVariantOfUTF32::CreateEncoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32ToUTF8;
}

Transcoder<char, unsigned short>* UTF8EncodingVariantOfUTF32::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  // The direct decoder serves only when the base encoding is plain UTF-32; for another base the
  // inherited converter is used.
  if (GetBaseEncoding().GetTextEncodingID() == TextEncodingID::UTF32())
    return new (allocator) UTF8ToUTF16;
  return TranscodedVariant::CreateConverterToUTF16(allocator);
}

// UTF-16 into the UTF-8 form of UTF-32 in one step rather than through code
// points: the same bytes, and an unpaired surrogate is a problem either way.
Transcoder<unsigned short, char>* UTF8EncodingVariantOfUTF32::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  // Pairing is on so that the bytes match those made from code points: D83D DE00 is U+1F600 and
  // becomes F0 9F 98 80, not two three-byte sequences.
  if (GetBaseEncoding().GetTextEncodingID() == TextEncodingID::UTF32())
    return new (allocator) UTF16ToUTF8(true);
  return TranscodedVariant::CreateConverterFromUTF16(allocator);
}
