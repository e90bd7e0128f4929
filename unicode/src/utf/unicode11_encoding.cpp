// The Unicode 1.1 encoding and its four transcoders. Every unit converts
// alone: the transcoders keep no state, and a unit without a character on
// the other side is consumed with its problem code and nothing written.
#include "unicode11_encoding.h"

#include "converting_stage.h"

namespace {

const char* unicode11Names[] = {
    "Unicode11",         "csUnicode11", "UNICODE-1-1", "UNICODE-1-1-UCS-2",
    "UNICODE-1-1-UTF16", "Unicode 1.1", nullptr};

// U+FFFD doubles as the mark for "no character", so code that tests for it must also look at the
// input to tell a real U+FFFD from a failure.
constexpr unsigned int kNone = 0xFFFD;

// One loop for the four: Map gives the output value or kNone, Problem the
// code for a unit that has none.
template <class In, class Out, class Map>
int convert(const In*& in, const In* inEnd, Out*& out, const Out* outEnd, Map map, int problem) {
  while (in < inEnd) {
    // Room is tested before the unit is taken, so after a 2 the same unit is read again. A problem
    // code is returned after the unit was taken, so the next call goes on behind it.
    if (out >= outEnd) return 2;
    unsigned int unit = *in;
    // The tables look only at the low 16 bits: without this test 0x1AC00 would be looked up as
    // 0xAC00. It matters for 32-bit input; a 16-bit unit cannot exceed the bound.
    unsigned int value = unit > 0xFFFF ? kNone : map(unit);
    ++in;
    // An input of U+FFFD maps to itself and is written like any other value; 0xAC00 read as
    // Unicode 1.1 also gives kNone, but is reported.
    if (value == kNone && unit != kNone) return problem;
    *out++ = static_cast<Out>(value);
  }
  return 1;
}

// The place a value takes in Unicode 2.0 and in Unicode 1.1.
unsigned int to20(unsigned int unit) { return unicode11::To20(unit); }
unsigned int to11(unsigned int value) { return unicode11::To11(value); }

} // namespace

int Unicode11ToUTF16Converter::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                       unsigned short*& out, const unsigned short* outEnd, long) {
  // Both decoders report 4 for a unit that has no place in 2.0; the two encoders report 5 for a
  // value unknown to 1.1.
  return convert(in, inEnd, out, outEnd, to20, 4);
}
int Unicode11ToUTF16Converter::Finish(unsigned short*&, const unsigned short*, long) { return 0; }
void Unicode11ToUTF16Converter::Reset() {}

int Unicode11ToUTF32Converter::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                       unsigned int*& out, const unsigned int* outEnd, long) {
  // Surrogates map to themselves and are not joined: D83D DE00 comes out as two values, not as one
  // code point.
  return convert(in, inEnd, out, outEnd, to20, 4);
}
int Unicode11ToUTF32Converter::Finish(unsigned int*&, const unsigned int*, long) { return 0; }
void Unicode11ToUTF32Converter::Reset() {}

int UTF16ToUnicode11Converter::Convert(const unsigned short*& in, const unsigned short* inEnd,
                                       unsigned short*& out, const unsigned short* outEnd, long) {
  return convert(in, inEnd, out, outEnd, to11, 5);
}
int UTF16ToUnicode11Converter::Finish(unsigned short*&, const unsigned short*, long) { return 0; }
void UTF16ToUnicode11Converter::Reset() {}

int UTF32ToUnicode11Converter::Convert(const unsigned int*& in, const unsigned int* inEnd,
                                       unsigned short*& out, const unsigned short* outEnd, long) {
  // A code point above 0xFFFF, such as 0x1F600, cannot be held in one unit and ends the call with
  // 5.
  return convert(in, inEnd, out, outEnd, to11, 5);
}
int UTF32ToUnicode11Converter::Finish(unsigned short*&, const unsigned short*, long) { return 0; }
void UTF32ToUnicode11Converter::Reset() {}

Unicode11Encoding::Unicode11Encoding()
    : Char16EncodingImpl(TextEncodingID::Unicode11(), unicode11Names, "UNICODE-1-1-UTF32", 0) {}

Unicode11Encoding::~Unicode11Encoding() = default;

// The tables are built before the encoding, so that the first variant that
// converts finds them.
Char16Encoding& Char16Encoding::Unicode11() {
  // The call is made only for its effect of filling the tables; the comma expression then yields
  // true. As a local static it runs once, and the tables, being complete before the encoding, are
  // also destroyed after it.
  static const bool tablesBuilt = (unicode11::To20(0), true);
  (void)tablesBuilt;
  static Unicode11Encoding encoding;
  return encoding;
}

// A value above 0xFFFF comes back unchanged without a lookup. A unit without a character gives
// U+FFFD, with no separate sign of failure.
unsigned int Unicode11Encoding::ToUnicode(unsigned int unit) const {
  return unit > 0xFFFF ? unit : unicode11::To20(unit);
}

// Anything above 0xFFFF gives U+FFFD, since a unit has 16 bits.
unsigned int Unicode11Encoding::FromUnicode(unsigned int codepoint) const {
  return codepoint > 0xFFFF ? kNone : unicode11::To11(codepoint);
}

ToUnicodeSource* Unicode11Encoding::CreateCharSourceToUnicode(
    Char16Source& source, UnicodeLibAllocator& allocator) const {
  // The converter has no owner until the stage is built, hence the catch: it frees the converter
  // if the allocation or the constructor throws. After success the stage owns it.
  auto* converter = new (allocator) Unicode11ToUTF32Converter;
  try {
    return new (allocator) CharSource_16_to_32(source, *this, converter, Char32Encoding::UTF32());
  } catch (...) {
    delete converter;
    throw;
  }
}

Char16Source* Unicode11Encoding::CreateCharSourceFromUnicode(Char32Source& source,
                                                             UnicodeLibAllocator& allocator) const {
  auto* converter = new (allocator) UTF32ToUnicode11Converter;
  try {
    // The arguments follow the data: where it comes from, its encoding, the converter, then the
    // encoding it ends in.
    return new (allocator) CharSource_32_to_16(source, Char32Encoding::UTF32(), converter, *this);
  } catch (...) {
    delete converter;
    throw;
  }
}

Char16Sink* Unicode11Encoding::CreateCharSinkToUnicode(Char32Sink& sink,
                                                       UnicodeLibAllocator& allocator) const {
  auto* converter = new (allocator) Unicode11ToUTF32Converter;
  try {
    // A sink takes its destination last, where a source takes its origin first.
    return new (allocator) CharSink_16_to_32(*this, converter, Char32Encoding::UTF32(), sink);
  } catch (...) {
    delete converter;
    throw;
  }
}

Char32Sink* Unicode11Encoding::CreateCharSinkFromUnicode(Char16Sink& sink,
                                                         UnicodeLibAllocator& allocator) const {
  auto* converter = new (allocator) UTF32ToUnicode11Converter;
  try {
    return new (allocator) CharSink_32_to_16(Char32Encoding::UTF32(), converter, *this, sink);
  } catch (...) {
    delete converter;
    throw;
  }
}

Transcoder<unsigned short, unsigned int>* Unicode11Encoding::CreateConverterToUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) Unicode11ToUTF32Converter;
}

Transcoder<unsigned int, unsigned short>* Unicode11Encoding::CreateConverterFromUTF32(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF32ToUnicode11Converter;
}

Transcoder<unsigned short, unsigned short>* Unicode11Encoding::CreateConverterToUTF16(
    UnicodeLibAllocator& allocator) const {
  // Both sides have 16-bit units, yet a real converter is needed because the Hangul syllables lie
  // in different ranges in the two versions.
  return new (allocator) Unicode11ToUTF16Converter;
}

Transcoder<unsigned short, unsigned short>* Unicode11Encoding::CreateConverterFromUTF16(
    UnicodeLibAllocator& allocator) const {
  return new (allocator) UTF16ToUnicode11Converter;
}
