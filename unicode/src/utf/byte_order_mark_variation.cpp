// The byte-order-mark variation and its two variants: a variant's units are
// its parent's, so it converts like the parent once the remover or the
// inserter has dealt with the mark.
#include "byte_order_mark.h"
#include "text_encoding.h"
#include "utf/variant_generation.h"

using qd::unicode::internal::CanTakeAnotherVariation;

namespace {

// The null entry ends the list, so a new name must go before it.
const char* markNames[] = {"BOM", "ByteOrderMark", nullptr};

} // namespace

ByteOrderMarkVariation::ByteOrderMarkVariation()
    : RealEncodingVariation(EncodingVariationID::ByteOrderMark(), markNames, nullptr) {}

ByteOrderMarkVariation::~ByteOrderMarkVariation() = default;

void ByteOrderMarkVariation::GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) {
  // An encoding that already carries a mark is left alone; without this check a marked form could
  // be given a second mark.
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  // The variant is still a 16-bit encoding, so a byte-order variation can be applied to it in
  // turn. That is how the byte streams with a mark come about: the mark first, then the byte
  // order.
  AddVariant(new UTF16ByteOrderMarkVariant(encoding, *this));
}

void ByteOrderMarkVariation::GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  AddVariant(new UTF32ByteOrderMarkVariant(encoding, *this));
}

UTF16ByteOrderMarkVariant::UTF16ByteOrderMarkVariant(const Char16Encoding& parent,
                                                     const EncodingVariation& variation)
    : TranscodedVariant(parent, variation, nullptr, nullptr, true) {}

UTF16ByteOrderMarkVariant::~UTF16ByteOrderMarkVariant() = default;

// The mark belongs to the stream and not to the mapping of a unit, so the parent's answer holds
// unchanged. FromUnicode follows the same rule.
unsigned int UTF16ByteOrderMarkVariant::ToUnicode(unsigned int unit) const {
  return GetBaseEncoding().ToUnicode(unit);
}

unsigned int UTF16ByteOrderMarkVariant::FromUnicode(unsigned int codepoint) const {
  return GetBaseEncoding().FromUnicode(codepoint);
}

// Decoding takes the mark away and encoding puts it in, so swapping the two converters would leave
// marks in decoded text. The converter is built in memory from the caller's allocator.
BlockConverter_16_to_16* UTF16ByteOrderMarkVariant::CreateDecoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF16BOMremover;
}

BlockConverter_16_to_16* UTF16ByteOrderMarkVariant::CreateEncoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF16BOMinserter;
}

UTF32ByteOrderMarkVariant::UTF32ByteOrderMarkVariant(const Char32Encoding& parent,
                                                     const EncodingVariation& variation)
    : TranscodedVariant(parent, variation, nullptr, nullptr, true) {}

// The 32-bit variant mirrors the 16-bit one, with converters whose units are 32 bits wide.
UTF32ByteOrderMarkVariant::~UTF32ByteOrderMarkVariant() = default;

unsigned int UTF32ByteOrderMarkVariant::ToUnicode(unsigned int unit) const {
  return GetBaseEncoding().ToUnicode(unit);
}

unsigned int UTF32ByteOrderMarkVariant::FromUnicode(unsigned int codepoint) const {
  return GetBaseEncoding().FromUnicode(codepoint);
}

BlockConverter_32_to_32* UTF32ByteOrderMarkVariant::CreateDecoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32BOMremover;
}

// A new converter is made for each request, so state kept about the start of one stream cannot
// leak into another.
BlockConverter_32_to_32* UTF32ByteOrderMarkVariant::CreateEncoder(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32BOMinserter;
}
