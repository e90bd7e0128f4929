// UTF-EBCDIC (Unicode Technical Report #16): each character is first
// written in the intermediate form I8, which works like UTF-8 with 5
// payload bits in each trailing byte (A0 to BF), and every I8 byte is then
// mapped one to one onto an EBCDIC byte, so that the EBCDIC controls and
// invariant characters keep their single-byte codes (those of IBM 1047).
#ifndef QD_UNICODE_UTF_EBCDIC_ENCODING_H
#define QD_UNICODE_UTF_EBCDIC_ENCODING_H

#include "block_converter.h"
#include "encoding_variation.h"
#include "qd_unicode_export.h"
#include "transcoded_variant.h"

namespace utf_ebcdic {

// The two mappings between EBCDIC bytes and I8 bytes, each the other's
// inverse.
extern QD_UNICODE_EXPORT const unsigned char etoi8[256];
extern QD_UNICODE_EXPORT const unsigned char i8toe[256];

} // namespace utf_ebcdic

// The decoder. A byte that cannot start a sequence (I8 A0 to BF) is a
// problem (3) and is consumed; a byte that should continue a sequence and
// does not is a problem too, but it is read again as the start of what
// follows. A value above U+10FFFF, or above U+FFFF without surrogates
// (Unicode 1.1), has no character (4). Longer forms than needed are
// accepted.
class QD_UNICODE_EXPORT UTF8EBCDICtoWhatever : public BlockConverter_8_to_16 {
 public:
  explicit UTF8EBCDICtoWhatever(bool surrogates);
  ~UTF8EBCDICtoWhatever() override;
  int Convert(const char*& in, const char* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  // 3 when the input ends inside a sequence.
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;

 private:
  bool surrogates_;
  int expected_ = 0; // trailing bytes still expected; 0 between sequences
  unsigned long long value_ = 0;
};

// The encoder. With pairing, a high surrogate waits for its low half; a
// high surrogate followed by anything else answers 6, consuming the high
// surrogate alone, and the unit after it is encoded by the next call; a
// low surrogate without a high one answers 3, consumed. A character's bytes
// are written whole or not at all.
class QD_UNICODE_EXPORT UTF8EBCDICfromWhatever : public BlockConverter_16_to_8 {
 public:
  explicit UTF8EBCDICfromWhatever(bool pairSurrogates);
  ~UTF8EBCDICfromWhatever() override;
  int Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
              const char* outEnd, long limit) override;
  // 3 when a high surrogate is left.
  int Finish(char*& out, const char* outEnd, long limit) override;
  void Reset() override;

 private:
  bool pairSurrogates_;
  unsigned short pendingHigh_ = 0;
};

// Number 9, names "UTF-EBCDIC", "UTF8-EBCDIC", "UTF-8-EBCDIC", which go to
// the form of UTF-16 itself. Built once, by EncodingVariation::UTF8EBCDIC().
class QD_UNICODE_EXPORT UTF8EBCDICVariation : public RealEncodingVariation {
 public:
  ~UTF8EBCDICVariation() override;

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override;

 private:
  friend class RealEncodingVariation;
  UTF8EBCDICVariation();
};

// The UTF-EBCDIC form of a 16-bit encoding; surrogates are paired unless
// the parent descends from Unicode 1.1. Substitutes U+FFFD in UTF-EBCDIC.
class QD_UNICODE_EXPORT UTF8EBCDICEncodingVariant : public TranscodedVariant<char, unsigned short> {
 public:
  UTF8EBCDICEncodingVariant(const Char16Encoding& parent, const EncodingVariation& variation,
                            bool surrogates, const char** names);
  ~UTF8EBCDICEncodingVariant() override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;

 protected:
  BlockConverter_8_to_16* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  BlockConverter_16_to_8* CreateEncoder(UnicodeLibAllocator& allocator) const override;

 private:
  bool surrogates_;
};

#endif
