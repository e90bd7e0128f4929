// UTF-8: the variation that derives a UTF-8 byte form of every 16-bit and
// 32-bit encoding, its two variants, the legality test of one sequence, the
// transcoders between UTF-8 bytes and 16-bit or 32-bit units, and the
// detector that rates how well a byte stream fits UTF-8.
//
// The decoders accept well-formed UTF-8 only and reject each maximal part
// of an ill-formed sequence on its own (result 3): a lead byte C0, C1 or
// F5 to FF alone; a lead byte with the valid trailing bytes that follow it
// up to the first byte that cannot continue it. That byte is not consumed
// with them; it is read again as the start of what follows. Overlong forms,
// surrogates and values above U+10FFFF thus never decode. The signature
// U+FEFF is dropped wherever it stands.
#ifndef QD_UNICODE_UTF8_ENCODING_H
#define QD_UNICODE_UTF8_ENCODING_H

#include "block_converter.h"
#include "char_encoding_detector.h"
#include "encoding_variation.h"
#include "qd_unicode_export.h"
#include "transcoded_variant.h"

// True when the length bytes form one well-formed UTF-8 sequence; false for
// a null pointer, a length outside 1 to 4, or a length that is not the one
// the lead byte announces.
QD_UNICODE_EXPORT bool is_legal_UTF8(const unsigned char* bytes, int length);

// The state the two decoders keep between calls: the sequence being read.
struct UTF8DecoderState {
  int trailing = 0; // trailing bytes of the sequence being read
  int gathered = 0; // bytes of it gathered so far; 0 between sequences
  unsigned char bytes[4] = {};
};

// A complete value is never split across calls: a supplementary character
// waits for room for both units of its pair.
class QD_UNICODE_EXPORT UTF8ToUTF16 : public BlockConverter_8_to_16 {
 public:
  UTF8ToUTF16();
  ~UTF8ToUTF16() override;
  int Convert(const char*& in, const char* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  // 3 when an unfinished sequence is left (one problem for all its bytes).
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;

 private:
  UTF8DecoderState state_;
};

class QD_UNICODE_EXPORT UTF8ToUTF32 : public BlockConverter_8_to_32 {
 public:
  UTF8ToUTF32();
  ~UTF8ToUTF32() override;
  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long limit) override;
  int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override;
  void Reset() override;

 private:
  UTF8DecoderState state_;
};

// 16-bit units to UTF-8, pairing surrogates unless told not to (the 16-bit
// values of Unicode 1.1 know no surrogates). A high surrogate followed by
// anything but a low one answers 6: the high one is dropped and the unit
// after it is encoded by the next call. A low surrogate without a high one
// answers 3, consumed, as UTF-16 on its way to code points reports it. With
// pairing off every surrogate is written as a value of its own (three
// bytes). With a limit, a character whose bytes exceed what is left of it
// answers 7 and is not written.
class QD_UNICODE_EXPORT UTF16ToUTF8 : public BlockConverter_16_to_8 {
 public:
  explicit UTF16ToUTF8(bool pairSurrogates);
  ~UTF16ToUTF8() override;
  int Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
              const char* outEnd, long limit) override;
  // 3 when a high surrogate is left.
  int Finish(char*& out, const char* outEnd, long limit) override;
  void Reset() override;

 private:
  bool pairSurrogates_;
  unsigned short pendingHigh_ = 0;
};

// Code points to UTF-8. A value above U+10FFFF answers 3 (consumed, nothing
// written); surrogate values are written as three bytes.
class QD_UNICODE_EXPORT UTF32ToUTF8 : public BlockConverter_32_to_8 {
 public:
  UTF32ToUTF8();
  ~UTF32ToUTF8() override;
  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override;
  int Finish(char*& out, const char* outEnd, long limit) override;
  void Reset() override;
};

// Starts at 0 and loses 1 for every byte out of place: a trailing byte where
// a sequence should start, a byte that should continue a sequence and does
// not (it is then not taken as a new lead byte), and once more at the end
// for an unfinished sequence. It looks at the lead byte's announced length
// only, so it is more lenient than the decoders.
class QD_UNICODE_EXPORT UTF8Detector : public CharEncodingDetector {
 public:
  explicit UTF8Detector(const CharEncoding& encoding);
  ~UTF8Detector() override;
  void Scan(const char* begin, const char* newData, const char* end) override;
  void Finish(const char* begin, const char* end) override;

 private:
  int expected_ = 0;
};

// Number 3, names "UTF8" and "UTF-8". The UTF-8 forms of UTF-16 and of
// UTF-32 both carry those names; the form of UTF-32 with a byte-order mark
// is "UTF8BOM". Built once, by EncodingVariation::UTF8().
class QD_UNICODE_EXPORT UTF8Variation : public RealEncodingVariation {
 public:
  ~UTF8Variation() override;

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override;
  void GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) override;

 private:
  friend class RealEncodingVariation;
  UTF8Variation();
};

// The UTF-8 form of a 16-bit encoding. Surrogates are paired unless the
// parent descends from Unicode 1.1 (base identifier 1), whose forms also
// take the MIME name "UNICODE-1-1-UTF-8" instead of "UTF-8".
class QD_UNICODE_EXPORT UTF8EncodingVariantOfUTF16
    : public TranscodedVariant<char, unsigned short> {
 public:
  UTF8EncodingVariantOfUTF16(const Char16Encoding& parent, const EncodingVariation& variation,
                             bool pairSurrogates, const char** names);
  ~UTF8EncodingVariantOfUTF16() override;
  // U+FFFD in UTF-8, whatever the mode.
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;
  bool PairsSurrogates() const { return pairSurrogates_; }

 protected:
  BlockConverter_8_to_16* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  BlockConverter_16_to_8* CreateEncoder(UnicodeLibAllocator& allocator) const override;

 private:
  bool pairSurrogates_;
};

// The UTF-8 form of a 32-bit encoding; the only UTF-8 form that takes part
// in automatic detection. From UTF-8 to UTF-16 it decodes directly when its
// parent is UTF-32 itself.
class QD_UNICODE_EXPORT UTF8EncodingVariantOfUTF32 : public TranscodedVariant<char, unsigned int> {
 public:
  // The flag is not used: UTF-32 has no surrogates to pair.
  UTF8EncodingVariantOfUTF32(const Char32Encoding& parent, const EncodingVariation& variation,
                             bool pairSurrogates, const char** names);
  ~UTF8EncodingVariantOfUTF32() override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;

 protected:
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateEncoder(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;
};

#endif
