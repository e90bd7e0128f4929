// Stand-in encodings for the Unicode library's tests: encodings that build
// no converter of their own (every factory answers null), for tests that
// need an encoding object only for its identity, names, substitution or
// place among variants, or that override just the factories they use; a
// byte encoding that really converts, for tests of what is built from
// encodings; and the tables of a small single-byte encoding.
#ifndef QD_UNICODE_TESTS_SUPPORT_STUB_ENCODINGS_H
#define QD_UNICODE_TESTS_SUPPORT_STUB_ENCODINGS_H

#include "block_char_encoding.h"
#include "converting_stage.h"
#include "encoding_impl.h"

namespace unicode_test {

// A byte encoding that is text-mode safe and builds nothing.
class StubByteEncoding : public CharEncodingImpl {
 public:
  StubByteEncoding(TextEncodingID id, const unsigned char* substitute, const char** names)
      : CharEncodingImpl(id, substitute, names, nullptr, 0) {}
  // A variant of `parent` made by `variation`.
  StubByteEncoding(const TextEncoding& parent, const EncodingVariation& variation,
                   const char** names)
      : CharEncodingImpl(parent, variation, names, nullptr, 0) {}
  bool IsTextModeSafe() const override { return true; }

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(CharSource&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  CharSource* CreateCharSourceFromUnicode(Char32Source&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Char32Sink* CreateCharSinkFromUnicode(CharSink&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  CharSink* CreateCharSinkToUnicode(Char32Sink&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<char, unsigned int>* CreateConverterToUTF32(UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<char, unsigned short>* CreateConverterToUTF16(UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(UnicodeLibAllocator&) const override {
    return nullptr;
  }
};

// A 16- or 32-bit encoding (or a variant of one) whose units are the code
// points; it builds nothing. Use the two aliases below.
template <class Base, class Unit, class Source, class Sink>
class StubWideEncoding : public Base {
 public:
  StubWideEncoding(TextEncodingID id, const char** names) : Base(id, names, nullptr, 0) {}
  // A variant of `parent` made by `variation`.
  StubWideEncoding(const TextEncoding& parent, const EncodingVariation& variation)
      : Base(parent, variation, nullptr, nullptr, 0) {}
  unsigned int ToUnicode(unsigned int unit) const override { return unit; }
  unsigned int FromUnicode(unsigned int c) const override { return c; }

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(Source&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Source* CreateCharSourceFromUnicode(Char32Source&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Sink* CreateCharSinkToUnicode(Char32Sink&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Char32Sink* CreateCharSinkFromUnicode(Sink&, UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<Unit, unsigned int>* CreateConverterToUTF32(UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<unsigned int, Unit>* CreateConverterFromUTF32(UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<Unit, unsigned short>* CreateConverterToUTF16(UnicodeLibAllocator&) const override {
    return nullptr;
  }
  Transcoder<unsigned short, Unit>* CreateConverterFromUTF16(UnicodeLibAllocator&) const override {
    return nullptr;
  }
};

using StubChar16Encoding =
    StubWideEncoding<Char16EncodingImpl, unsigned short, Char16Source, Char16Sink>;
using StubChar32Encoding =
    StubWideEncoding<Char32EncodingImpl, unsigned int, Char32Source, Char32Sink>;

// Latin-1 bytes to code points, except that 0x81 is malformed (3).
class StubLatinDecoder : public BlockConverter_8_to_32 {
 public:
  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      unsigned char b = static_cast<unsigned char>(*in++);
      if (b == 0x81) return 3;
      *out++ = b;
    }
    return 1;
  }
  int Finish(unsigned int*&, const unsigned int*, long) override { return 0; }
  void Reset() override {}
};

// Code points to Latin-1 bytes; above U+00FF and U+0081 itself are not in
// the repertoire (5). Honours the output limit (7).
class StubLatinEncoder : public BlockConverter_32_to_8 {
 public:
  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override {
    for (long written = 0; in < inEnd; ++written) {
      if (limit >= 0 && written >= limit) return 7;
      if (out >= outEnd) return 2;
      unsigned int c = *in++;
      if (c > 0xFF || c == 0x81) return 5;
      *out++ = static_cast<char>(c);
    }
    return 1;
  }
  int Finish(char*&, const char*, long) override { return 0; }
};

// A byte encoding that converts: Latin-1 with the exceptions of the two
// converters above, substituting "?". It builds all four streams (an
// unwritable one answers null for the two towards bytes) and the converters
// to and from code points. Built with TextEncodingID::Unknown(), it does not
// register, and all such encodings are equal to one another.
class StubLatinEncoding : public StubByteEncoding {
 public:
  explicit StubLatinEncoding(const char** names, bool writable = true)
      : StubByteEncoding(TextEncodingID::Unknown(), reinterpret_cast<const unsigned char*>("?"),
                         names),
        writable_(writable) {}

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(CharSource& source,
                                             UnicodeLibAllocator& allocator) const override {
    return new (allocator) CharSource_8_to_32(source, *this, new (allocator) StubLatinDecoder,
                                              Char32Encoding::UTF32());
  }
  CharSource* CreateCharSourceFromUnicode(Char32Source& source,
                                          UnicodeLibAllocator& allocator) const override {
    if (!writable_) return nullptr;
    return new (allocator) CharSource_32_to_8(source, Char32Encoding::UTF32(),
                                              new (allocator) StubLatinEncoder, *this);
  }
  Char32Sink* CreateCharSinkFromUnicode(CharSink& sink,
                                        UnicodeLibAllocator& allocator) const override {
    if (!writable_) return nullptr;
    return new (allocator)
        CharSink_32_to_8(Char32Encoding::UTF32(), new (allocator) StubLatinEncoder, *this, sink);
  }
  CharSink* CreateCharSinkToUnicode(Char32Sink& sink,
                                    UnicodeLibAllocator& allocator) const override {
    return new (allocator)
        CharSink_8_to_32(*this, new (allocator) StubLatinDecoder, Char32Encoding::UTF32(), sink);
  }
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override {
    return new (allocator) StubLatinDecoder;
  }
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override {
    return writable_ ? new (allocator) StubLatinEncoder : nullptr;
  }

 private:
  bool writable_;
};

// The tables of a single-byte encoding: bytes below 0x80 are ASCII, 0x80 is
// the euro sign, 0x81 to 0xFF are undefined; 0xFF means "no mapping".
struct EuroTables {
  unsigned short toUnicode[256];
  unsigned char pages[256][256];
  const unsigned char* rows[256];
  PlaneTable<unsigned short, unsigned char> fromUnicode;

  EuroTables() {
    for (int i = 0; i < 256; ++i) {
      toUnicode[i] = static_cast<unsigned short>(i < 0x80 ? i : 0xFFFD);
      for (int j = 0; j < 256; ++j) pages[i][j] = 0xFF;
      rows[i] = pages[i];
    }
    toUnicode[0x80] = 0x20AC;
    for (int i = 0; i < 0x80; ++i) pages[0][i] = static_cast<unsigned char>(i);
    pages[0x20][0xAC] = 0x80;
    fromUnicode = {0xFF, rows};
  }
};

} // namespace unicode_test

#endif
