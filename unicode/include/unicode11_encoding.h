// Unicode 1.1 as an encoding of 16-bit units. Unicode 1.1 placed the Hangul
// syllables at U+3400 to U+4DFF; Unicode 2.0 moved them to U+AC00 to
// U+D7A3 and added syllables that 1.1 lacked. The four transcoders move the
// syllables between the two places and pass every other unit unchanged.
//
// A syllable that the other version lacks has no character there: reading
// Unicode 1.1 a unit of U+AC00 to U+D7A3 answers 4 (no character for the
// value), writing it a 2.0 syllable without a 1.1 place, a value of
// U+3400 to U+4DFF or a value above U+FFFF answers 5 (not in the
// repertoire). The unit is consumed and nothing written, so the caller
// substitutes (by default U+FFFD) and counts it.
#ifndef QD_UNICODE_UNICODE11_ENCODING_H
#define QD_UNICODE_UNICODE11_ENCODING_H

#include "block_converter.h"
#include "encoding_impl.h"
#include "qd_unicode_export.h"

namespace unicode11 {

// The 2.0 value of a Unicode 1.1 unit (up to 0xFFFF), 0xFFFD for a unit of
// U+AC00 to U+D7A3, which 1.1 did not assign; every unit outside the two
// Hangul ranges maps to itself.
QD_UNICODE_EXPORT unsigned int To20(unsigned int unit);
// The 1.1 unit of a 2.0 value up to 0xFFFF, 0xFFFD for a syllable that 1.1
// lacks and for U+3400 to U+4DFF.
QD_UNICODE_EXPORT unsigned int To11(unsigned int value);

} // namespace unicode11

class QD_UNICODE_EXPORT Unicode11ToUTF16Converter : public BlockConverter_16_to_16 {
 public:
  int Convert(const unsigned short*& in, const unsigned short* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;
};

// Each surrogate unit becomes a value of its own: Unicode 1.1 pairs none.
class QD_UNICODE_EXPORT Unicode11ToUTF32Converter : public BlockConverter_16_to_32 {
 public:
  int Convert(const unsigned short*& in, const unsigned short* inEnd, unsigned int*& out,
              const unsigned int* outEnd, long limit) override;
  int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override;
  void Reset() override;
};

class QD_UNICODE_EXPORT UTF16ToUnicode11Converter : public BlockConverter_16_to_16 {
 public:
  int Convert(const unsigned short*& in, const unsigned short* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;
};

class QD_UNICODE_EXPORT UTF32ToUnicode11Converter : public BlockConverter_32_to_16 {
 public:
  int Convert(const unsigned int*& in, const unsigned int* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;
};

// Identifier 1, names "Unicode11", "csUnicode11", "UNICODE-1-1",
// "UNICODE-1-1-UCS-2", "UNICODE-1-1-UTF16", "Unicode 1.1"; reached by
// Char16Encoding::Unicode11().
class QD_UNICODE_EXPORT Unicode11Encoding : public Char16EncodingImpl {
 public:
  Unicode11Encoding();
  ~Unicode11Encoding() override;
  // The 2.0 value, or the unit itself where it has none.
  unsigned int ToUnicode(unsigned int unit) const override;
  // 0xFFFD for a value without a 1.1 unit.
  unsigned int FromUnicode(unsigned int codepoint) const override;

 protected:
  ToUnicodeSource* CreateCharSourceToUnicode(Char16Source& source,
                                             UnicodeLibAllocator& allocator) const override;
  Char16Source* CreateCharSourceFromUnicode(Char32Source& source,
                                            UnicodeLibAllocator& allocator) const override;
  Char16Sink* CreateCharSinkToUnicode(Char32Sink& sink,
                                      UnicodeLibAllocator& allocator) const override;
  Char32Sink* CreateCharSinkFromUnicode(Char16Sink& sink,
                                        UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, unsigned short>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, unsigned short>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;
};

#endif
