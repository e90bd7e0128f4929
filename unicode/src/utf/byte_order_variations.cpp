// The byte-order variations and the UCS-2 and UTF-32 byte forms they make.
#include "byte_order_variations.h"

#include "utf/variant_generation.h"

using qd::unicode::internal::CanTakeAnotherVariation;
using qd::unicode::internal::IsUnicode11Form;

namespace {

// Used twice: as the names of the big-endian variation itself and, through names_for, as those of
// marked UTF-16 in big-endian order.
const char* bigEndianNames[] = {"big-endian", "BigEndian", "68k",      "PowerPC",
                                "Mac",        "Macintosh", "UTF-16BE", nullptr};
const char* littleEndianNames[] = {"little-endian", "LittleEndian", "x86", "UTF-16LE", nullptr};
// Also serves two purposes, naming both the platform-order variation and the marked UTF-16 stream
// in that order.
const char* pbo_utf16_names[] = {"UCS2", "UCS-2", "unicode", "ISO-10646-UCS-2", "UTF-16", nullptr};
const char* pbo_utf32_names[] = {"UTF32", nullptr};
const char* bmpNames[] = {"BMP", "BMPstring", nullptr};

// The names of a variant, chosen by the parent's exact identifier: UTF-16
// big-endian is "BMP"; the forms of UTF-16 with a mark carry the usual
// stream names ("UTF-16BE", "UTF-16LE", "UTF-16" in the machine's order), and
// UTF-32 with a mark in the machine's order is "UTF32". Every other form is
// named after its parent.
const char** names_for(ByteOrder order, TextEncodingID parent) {
  // Identifiers add up, so the sum is the identifier of the parent after the mark has been
  // applied. The comparisons below are exact: a Unicode 1.1 parent with a mark matches neither
  // value and gets null.
  const TextEncodingID utf16Marked = TextEncodingID::UTF16() + EncodingVariationID::ByteOrderMark();
  const TextEncodingID utf32Marked = TextEncodingID::UTF32() + EncodingVariationID::ByteOrderMark();
  switch (order) {
  case BigEndianByteOrder:
    // Big-endian is the one order that names an unmarked form. Plain UTF-16 gives "BMP" here,
    // while the same parent in little-endian or machine order gets null.
    if (parent == TextEncodingID::UTF16()) return bmpNames;
    return parent == utf16Marked ? bigEndianNames : nullptr;
  case LittleEndianByteOrder: return parent == utf16Marked ? littleEndianNames : nullptr;
  case MachineByteOrder:
    if (parent == utf16Marked) return pbo_utf16_names;
    return parent == utf32Marked ? pbo_utf32_names : nullptr;
  }
  // Reached only for a value outside the three cases; it also gives the function a result on every
  // path.
  return nullptr;
}

// The machine's order is little-endian on every host the suite builds for.
bool is_big_endian(ByteOrder order) { return order == BigEndianByteOrder; }

// The replacement character U+FFFD in each layout: two bytes for the 16-bit forms and four for
// UTF-32, with the little-endian arrays holding the same bytes reversed.
const unsigned char kSubstituteBE16[] = {0xFF, 0xFD};
const unsigned char kSubstituteLE16[] = {0xFD, 0xFF};
const unsigned char kSubstituteBE32[] = {0x00, 0x00, 0xFF, 0xFD};
const unsigned char kSubstituteLE32[] = {0xFD, 0xFF, 0x00, 0x00};

} // namespace

// --- the variations ---------------------------------------------------------

ByteOrderVariation::ByteOrderVariation(EncodingVariationID id, const char** names, ByteOrder order)
    : RealEncodingVariation(id, names, nullptr), order_(order) {}

ByteOrderVariation::~ByteOrderVariation() = default;

void ByteOrderVariation::GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) {
  // Keeps a variation from being applied twice, and leaves encodings that can take no further
  // variation without a new variant.
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  // The parent's identifier decides the names, not the new variant's, so a marked UTF-16 parent in
  // little-endian order yields "UTF-16LE".
  const char** names = names_for(order_, encoding.GetTextEncodingID());
  AddVariant(new UCS2variant(encoding, *this, order_, names));
}

void ByteOrderVariation::GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) {
  if (AlreadyAppliedTo(encoding) || !CanTakeAnotherVariation(encoding)) return;
  // For a 32-bit parent only the marked form in machine order has names of its own; the explicit
  // orders get null.
  const char** names = names_for(order_, encoding.GetTextEncodingID());
  AddVariant(new UTF32variant(encoding, *this, order_, names));
}

BigEndianVariation::BigEndianVariation()
    : ByteOrderVariation(EncodingVariationID::BigEndian(), bigEndianNames, BigEndianByteOrder) {}
BigEndianVariation::~BigEndianVariation() = default;

LittleEndianVariation::LittleEndianVariation()
    : ByteOrderVariation(EncodingVariationID::LittleEndian(), littleEndianNames,
                         LittleEndianByteOrder) {}
LittleEndianVariation::~LittleEndianVariation() = default;

// A variation apart from LittleEndianVariation, with its own identifier and names, although
// is_big_endian is false for both and their bytes come out alike.
PlatformByteOrderVariation::PlatformByteOrderVariation()
    : ByteOrderVariation(EncodingVariationID::PlatformByteOrder(), pbo_utf16_names,
                         MachineByteOrder) {}
PlatformByteOrderVariation::~PlatformByteOrderVariation() = default;

// --- the byte forms ---------------------------------------------------------

UCS2variant::UCS2variant(const Char16Encoding& parent, const EncodingVariation& variation,
                         ByteOrder order, const char** names)
    : TranscodedVariant(parent, variation, names,
                        IsUnicode11Form(parent) ? "UNICODE-1-1-UCS-2" : "ISO-10646-UCS-2", true),
      bigEndian_(is_big_endian(order)) {}

UCS2variant::~UCS2variant() = default;

// Points bytes at static storage, so the caller must not free or change it, and returns the
// length. The substitute has to follow bigEndian_, or a reader would take U+FFFD for U+FDFF.
unsigned long UCS2variant::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
  bytes = bigEndian_ ? kSubstituteBE16 : kSubstituteLE16;
  return 2;
}

// A unit's bytes can look like line-end characters: U+0A0D contains both 0x0A and 0x0D, and
// newline translation would corrupt it.
bool UCS2variant::IsTextModeSafe() const { return false; }

// UCS2Detector looks for a mark in either order and is not told bigEndian_, so both orders of this
// form score alike on the same bytes.
CharEncodingDetector* UCS2variant::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  return new (allocator) UCS2Detector(*this);
}

// The flag was settled in the constructor, so the decoder and the encoder of one variant agree on
// the order.
BlockConverter_8_to_16* UCS2variant::CreateDecoder(UnicodeLibAllocator& allocator) const {
  return new (allocator) UCS2toWhatever(bigEndian_);
}

BlockConverter_16_to_8* UCS2variant::CreateEncoder(UnicodeLibAllocator& allocator) const {
  return new (allocator) UCS2fromWhatever(bigEndian_);
}

// The character set name is fixed here, whereas UCS2variant picks between two according to whether
// the parent is a Unicode 1.1 form.
UTF32variant::UTF32variant(const Char32Encoding& parent, const EncodingVariation& variation,
                           ByteOrder order, const char** names)
    : TranscodedVariant(parent, variation, names, "UTF-32", true),
      bigEndian_(is_big_endian(order)) {}

UTF32variant::~UTF32variant() = default;

// Four bytes, a whole UTF-32 unit; a shorter substitute would throw every later unit out of
// alignment.
unsigned long UTF32variant::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
  bytes = bigEndian_ ? kSubstituteBE32 : kSubstituteLE32;
  return 4;
}

bool UTF32variant::IsTextModeSafe() const { return false; }

// The detector needs the first four bytes at once and stays undecided while fewer have arrived.
CharEncodingDetector* UTF32variant::CreateEncodingDetector(UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32Detector(*this);
}

Transcoder<char, unsigned int>* UTF32variant::CreateDecoder(UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32toWhatever(bigEndian_);
}

// Encodes with the same flag as the decoder, so text written by this variant reads back through
// it.
Transcoder<unsigned int, char>* UTF32variant::CreateEncoder(UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32fromWhatever(bigEndian_);
}
