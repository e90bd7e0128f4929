// The printer variation, its one variant and the variant's converters.
#include "hp_printer_variant.h"

#include "encoding_not_loaded.h"
#include "text_encoding.h"

namespace {

const char* hpPrinterNames[] = {"HP-Printer", nullptr};
// The substitute has to be a pair like the other characters: a lone 0x1A would shift the decoder's
// count of first and second bytes for the rest of the text.
const unsigned char kPairedSubstitute[] = {0x00, 0x1A};

} // namespace

const EncodingVariation& EncodingVariation::HPPrinter() {
  return RealEncodingVariation::Created<HPPrinterVariation>();
}

HPPrinterVariation::HPPrinterVariation()
    : RealEncodingVariation(EncodingVariationID::HPPrinter(), hpPrinterNames, nullptr) {}

HPPrinterVariation::~HPPrinterVariation() = default;

// Only EUC-KR (identifier 9 exactly) has a printer form.
void HPPrinterVariation::GenerateVariantOfCharEncoding(const CharEncoding& encoding) {
  // Returning here simply leaves the encoding without a printer form.
  if (AlreadyAppliedTo(encoding) || encoding.GetTextEncodingID() != TextEncodingID(9)) return;
  AddVariant(new HPPrinterVariant(encoding, *this, nullptr));
}

// --- decoding ---------------------------------------------------------------

template <class Base, class Out>
int HPPrinterVariant::Decoder<Base, Out>::Convert(const char*& in, const char* inEnd, Out*& out,
                                                  const Out* outEnd, long) {
  while (in < inEnd) {
    // Room is asked for before a byte is read, even one that yields nothing, so a byte once
    // consumed has a place for its character.
    if (out >= outEnd) return 2;
    unsigned char byte = static_cast<unsigned char>(*in++);
    // The position within the pair is a member and survives the call, since a pair may be split
    // between two blocks of input.
    bool first = !secondByte_;
    secondByte_ = !secondByte_;
    // Only a first byte of 0x00 is a pad. In 00 41 the table sees just 0x41; in 00 00 the second
    // zero is looked up as a character of its own.
    if (first && byte == 0x00) continue; // the pad of a one-byte character
    const MBCSStateEntry<unsigned short>& e = table_->At(state_, byte);
    state_ = e.next;
    lastValue_ = e.value;
    // 0xFFFF marks a character still incomplete. It stays in lastValue_, where Finish looks for
    // it.
    if (e.value == 0xFFFF) continue;
    // The byte is consumed and state_ has moved on, so the next call resumes after the unmapped
    // character.
    if (e.value == 0xFFFD) return 4;
    *out++ = static_cast<Out>(e.value);
  }
  return 1;
}

template <class Base, class Out>
int HPPrinterVariant::Decoder<Base, Out>::Finish(Out*&, const Out*, long) {
  // Read before Reset clears it: 3 reports text that stopped inside a character.
  int result = lastValue_ == 0xFFFF ? 3 : 0;
  Reset();
  return result;
}

template <class Base, class Out>
void HPPrinterVariant::Decoder<Base, Out>::Reset() {
  state_ = 0;
  // Anything but 0xFFFF will do here, as Finish then reports nothing pending.
  lastValue_ = 0;
  secondByte_ = false;
}

// --- encoding ---------------------------------------------------------------

template <class Base, class In>
int HPPrinterVariant::Encoder<Base, In>::Convert(const In*& in, const In* inEnd, char*& out,
                                                 const char* outEnd, long limit) {
  while (in < inEnd) {
    if (outEnd - out < 2) return 2; // whole characters only
    unsigned int c = *in++;
    // Only the UTF-32 form can get here; the 16-bit form looks up the halves of a surrogate pair
    // one by one. The character is already consumed when 5 is returned, so the caller can go on
    // after it.
    if (c > 0xFFFF) return 5;
    // A value below 0x100 has a high half of 0x00, which becomes the pad the decoder drops: 0x0041
    // goes out as 00 41.
    unsigned short value = table_->Lookup(c);
    if (value == table_->none) return 5;
    // The limit counts bytes: with 3, one character is written, 1 remains, and the next character
    // returns 7.
    if (limit >= 0) { // a negative limit means none
      if (limit < 2) return 7;
      limit -= 2;
    }
    *out++ = static_cast<char>(value >> 8);
    *out++ = static_cast<char>(value & 0xFF);
  }
  return 1;
}

// The template bodies are in this source file and not in the header, so the forms that other files
// may link to are instantiated here.
template class HPPrinterVariant::Decoder<BlockConverter_8_to_16, unsigned short>;
template class HPPrinterVariant::Decoder<BlockConverter_8_to_32, unsigned int>;
template class HPPrinterVariant::Encoder<BlockConverter_16_to_8, unsigned short>;
template class HPPrinterVariant::Encoder<BlockConverter_32_to_8, unsigned int>;

// --- the variant ------------------------------------------------------------

HPPrinterVariant::HPPrinterVariant(const CharEncoding& parent, const EncodingVariation& variation,
                                   const char** names)
    : BlockCharEncoding(parent, variation, names, nullptr, 0), parent_(&parent) {
  // The variant has no tables of its own to wait for; LoadParent loads the parent's when a
  // converter is asked for.
  set_is_loaded(true);
}

HPPrinterVariant::~HPPrinterVariant() = default;

bool HPPrinterVariant::IsTextModeSafe() const { return parent_->IsTextModeSafe(); }

unsigned long HPPrinterVariant::SubstituteChars(const unsigned char*& bytes, unsigned long) const {
  bytes = kPairedSubstitute;
  return sizeof kPairedSubstitute;
}

// The variant reads the parent's 16-bit tables only; a parent installed in
// another form has none to offer.
const MBCSEncoding& HPPrinterVariant::LoadParent() const {
  // Must come before the tables are asked for, since a parent may not be loaded yet.
  parent_->Load();
  const MBCSEncoding* tables = dynamic_cast<const MBCSEncoding*>(parent_);
  if (tables == nullptr) throw EncodingNotLoaded(*parent_);
  // Both tables are required even though a converter uses just one, so decoding and encoding are
  // available together or not at all.
  if (tables->StateTable16() == nullptr || tables->PlaneTable16_16() == nullptr)
    throw LibraryDoesNotImplementEncoding(*parent_, tables->TableLibrary());
  return *tables;
}

Transcoder<char, unsigned int>* HPPrinterVariant::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) ToUTF32(LoadParent().StateTable16());
}

Transcoder<char, unsigned short>* HPPrinterVariant::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) ToUTF16(LoadParent().StateTable16());
}

Transcoder<unsigned int, char>* HPPrinterVariant::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) FromUTF32(LoadParent().PlaneTable16_16());
}

Transcoder<unsigned short, char>* HPPrinterVariant::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) FromUTF16(LoadParent().PlaneTable16_16());
}
