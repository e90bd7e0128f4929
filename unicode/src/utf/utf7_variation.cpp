// The UTF-7 variation and its variants.
#include "text_encoding.h"
#include "utf/variant_generation.h"
#include "utf7_encoding.h"

using qd::unicode::internal::CanTakeAnotherVariation;
using qd::unicode::internal::IsUnicode11Form;

namespace {

const char* utf7names[] = {"UTF7", "UTF-7", nullptr};

// In base64 '/' is 63 and '0' is 52: 111111 111111 110100 is 0xFFFD followed by two zero bits of
// padding. The array has no terminating zero, so its sizeof is exactly the five bytes to write.
const unsigned char kReplacementInUTF7[] = {'+', '/', '/', '0', '-'};

} // namespace

UTF7Variation::UTF7Variation()
    : RealEncodingVariation(EncodingVariationID::UTF7(), utf7names, nullptr) {}

UTF7Variation::~UTF7Variation() = default;

void UTF7Variation::GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  // Only UTF-16 itself passes on the alias list; a variant of another parent gets null.
  const char** names =
      encoding.GetTextEncodingID() == TextEncodingID::UTF16() ? utf7names : nullptr;
  // With false, characters of Set O are shifted into base64; with true, every base64 run is closed
  // by '-', even where the next character would end it.
  AddVariant(new UTF7EncodingVariant(encoding, *this, false, true, names));
}

UTF7EncodingVariant::UTF7EncodingVariant(const Char16Encoding& parent,
                                         const EncodingVariation& variation, bool optionalDirect,
                                         bool closingDash, const char** names)
    : TranscodedVariant(parent, variation, names,
                        IsUnicode11Form(parent) ? "UNICODE-1-1-UTF-7" : "UTF-7"),
      optionalDirect_(optionalDirect),
      closingDash_(closingDash) {}

UTF7EncodingVariant::~UTF7EncodingVariant() = default;

unsigned long UTF7EncodingVariant::SubstituteChars(const unsigned char*& bytes,
                                                   unsigned long) const {
  // The caller gets a pointer to static storage and must not free it.
  bytes = kReplacementInUTF7;
  return sizeof kReplacementInUTF7;
}

bool UTF7EncodingVariant::IsTextModeSafe() const { return true; }

BlockConverter_8_to_16* UTF7EncodingVariant::CreateDecoder(UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF7toWhatever;
}

BlockConverter_16_to_8* UTF7EncodingVariant::CreateEncoder(UnicodeLibAllocator& allocator) const {
  // Only the encoder needs the two options: the decoder accepts runs with or without a closing
  // '-'.
  return new (allocator) UTF7fromWhatever(optionalDirect_, closingDash_);
}
