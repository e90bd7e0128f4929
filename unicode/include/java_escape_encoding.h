// The Java escape form of a 16-bit encoding: its units written as 7-bit
// ASCII text, as in Java source. Units below 0x7F stay single bytes, except
// the backslash, which is doubled, and form feed, tab and backspace, which
// become \f, \t and \b; every other unit becomes \u and four upper-case
// hexadecimal digits. Reading also accepts \n and \r, digits of either case
// and escapes with fewer than four digits; a backslash before any other
// byte is dropped. Escapes are not combined into code points: two escaped
// surrogates give the two units.
#ifndef QD_UNICODE_JAVA_ESCAPE_ENCODING_H
#define QD_UNICODE_JAVA_ESCAPE_ENCODING_H

#include "block_char_encoding.h"
#include "block_converter.h"
#include "encoding_variation.h"
#include "qd_unicode_export.h"

// Number 7, name "Java", which goes to the form of UTF-16 itself. Built
// once, by EncodingVariation::Java().
class QD_UNICODE_EXPORT JavaVariation : public RealEncodingVariation {
 public:
  ~JavaVariation() override;

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override;

 private:
  friend class RealEncodingVariation;
  JavaVariation();
};

class QD_UNICODE_EXPORT JavaEncodingVariant : public BlockCharEncoding {
 public:
  // The decoder. An escape in progress is kept across calls; a byte whose
  // output does not fit stays unconsumed, with the state as it was.
  class QD_UNICODE_EXPORT ToUTF16 : public BlockConverter_8_to_16 {
   public:
    ToUTF16();
    ~ToUTF16() override;
    int Convert(const char*& in, const char* inEnd, unsigned short*& out,
                const unsigned short* outEnd, long limit) override;
    // 3 when the input ends inside an escape (its digits are dropped).
    int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
    void Reset() override;

   private:
    int state_ = 0;
    unsigned short value_ = 0;
  };

  // The encoder. A unit's bytes are written whole or not at all; with a
  // limit, a unit whose bytes exceed what is left answers 7 and stays
  // unconsumed.
  class QD_UNICODE_EXPORT FromUTF16 : public BlockConverter_16_to_8 {
   public:
    FromUTF16();
    ~FromUTF16() override;
    int Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                const char* outEnd, long limit) override;
    int Finish(char*& out, const char* outEnd, long limit) override;

    static const char mHex[17];
  };

  JavaEncodingVariant(const Char16Encoding& parent, const EncodingVariation& variation,
                      const char** names);
  ~JavaEncodingVariant() override;
  // U+FFFD escaped: \uFFFD.
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;
  const Char16Encoding& GetBaseEncoding() const { return *base_; }

 protected:
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  const Char16Encoding* base_;
};

#endif
