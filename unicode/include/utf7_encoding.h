// UTF-7 (RFC 2152): 16-bit units in 7-bit ASCII. Characters of the RFC's
// Set D and space, tab, carriage return and line feed stand for
// themselves; everything else is written in base64 inside a shift
// sequence that "+" opens. Where the RFC leaves a choice, this form writes
// the optional direct characters (Set O) shifted and closes every shift
// sequence with "-". Decoding accepts every byte below 0x80 outside a
// shift sequence, also those the encoder would shift (tilde, backslash).
#ifndef QD_UNICODE_UTF7_ENCODING_H
#define QD_UNICODE_UTF7_ENCODING_H

#include "block_converter.h"
#include "encoding_variation.h"
#include "qd_unicode_export.h"
#include "transcoded_variant.h"

// The decoder. A shift sequence that ends before it produced a unit (other
// than "+-", a plus sign), or that leaves non-zero bits behind, is a
// problem (3). When the byte that ended it is not "-", the problem is
// reported first and that byte is read again outside the sequence, so
// "+ " gives a problem and then the space.
class QD_UNICODE_EXPORT UTF7toWhatever : public BlockConverter_8_to_16 {
 public:
  UTF7toWhatever();
  ~UTF7toWhatever() override;
  int Convert(const char*& in, const char* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  // 3 when the input ends inside a shift sequence that has produced no
  // unit or left non-zero bits; a complete sequence needs no "-".
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;

 private:
  bool inShift_ = false;
  bool first_ = false;    // nothing but the "+" read yet
  bool wroteOne_ = false; // the sequence has produced a unit
  unsigned int bits_ = 0; // filled from the most significant bit down
  int bitCount_ = 0;
};

// The encoder. Every unit can be written (surrogates are ordinary units);
// a unit's bytes are written whole or not at all.
class QD_UNICODE_EXPORT UTF7fromWhatever : public BlockConverter_16_to_8 {
 public:
  UTF7fromWhatever(bool optionalDirect, bool closingDash);
  ~UTF7fromWhatever() override;
  int Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
              const char* outEnd, long limit) override;
  // Closes an open shift sequence; 2, writing nothing, when fewer than 5
  // bytes of room are left for that.
  int Finish(char*& out, const char* outEnd, long limit) override;
  void Reset() override;

 private:
  bool closingDash_;
  const unsigned char* mustShift_;
  unsigned int bits_ = 0;
  int bitCount_ = 0;
  bool inShift_ = false;
};

// Number 2, names "UTF7" and "UTF-7", which go to the form of UTF-16 itself.
// Built once, by EncodingVariation::UTF7().
class QD_UNICODE_EXPORT UTF7Variation : public RealEncodingVariation {
 public:
  ~UTF7Variation() override;

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override;

 private:
  friend class RealEncodingVariation;
  UTF7Variation();
};

// The UTF-7 form of a 16-bit encoding; MIME name "UNICODE-1-1-UTF-7" for
// the forms of Unicode 1.1, else "UTF-7". Substitutes U+FFFD, "+//0-".
class QD_UNICODE_EXPORT UTF7EncodingVariant : public TranscodedVariant<char, unsigned short> {
 public:
  UTF7EncodingVariant(const Char16Encoding& parent, const EncodingVariation& variation,
                      bool optionalDirect, bool closingDash, const char** names);
  ~UTF7EncodingVariant() override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;

 protected:
  BlockConverter_8_to_16* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  BlockConverter_16_to_8* CreateEncoder(UnicodeLibAllocator& allocator) const override;

 private:
  bool optionalDirect_;
  bool closingDash_;
};

#endif
