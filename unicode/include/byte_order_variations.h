// UCS-2 and UTF-32 byte streams: each unit of a 16-bit or 32-bit encoding
// written as two or four bytes in a byte order. Three variations choose the
// order (big-endian, little-endian, the machine's) and derive a byte form
// of every 16-bit and 32-bit encoding; with the byte-order-mark variation
// they give the "UTF-16" and "UTF-32" streams with a mark. Here too are the
// transcoders between units and bytes and the detectors that recognise such
// a stream by its leading mark.
//
// The decoders test the first unit of a stream for a mark in either order:
// a mark sets the order for the rest of the stream and is passed on as
// U+FEFF (a parent with a byte-order mark removes it). Units are not
// examined otherwise: unpaired surrogates and values above U+10FFFF pass
// through and are judged by the parent's conversions.
#ifndef QD_UNICODE_BYTE_ORDER_VARIATIONS_H
#define QD_UNICODE_BYTE_ORDER_VARIATIONS_H

#include "block_converter.h"
#include "char_encoding_detector.h"
#include "encoding_variation.h"
#include "qd_unicode_export.h"
#include "transcoded_variant.h"

// The order a byte form starts with. The machine's order is little-endian:
// the suite is built for little-endian hosts only.
enum ByteOrder { MachineByteOrder = 0, BigEndianByteOrder = 1, LittleEndianByteOrder = 2 };

// Two bytes to one 16-bit unit. An odd byte at the end makes Finish answer
// 3 (malformed input).
class QD_UNICODE_EXPORT UCS2toWhatever : public BlockConverter_8_to_16 {
 public:
  explicit UCS2toWhatever(bool bigEndian);
  ~UCS2toWhatever() override;
  int Convert(const char*& in, const char* inEnd, unsigned short*& out,
              const unsigned short* outEnd, long limit) override;
  int Finish(unsigned short*& out, const unsigned short* outEnd, long limit) override;
  void Reset() override;

 private:
  bool configuredBigEndian_;
  bool bigEndian_;
  bool bytePending_ = false;
  unsigned char pendingByte_ = 0;
  bool atStart_ = true;
};

// One 16-bit unit to two bytes; never writes a mark. A limit below two
// bytes answers 7 with the unit not consumed.
class QD_UNICODE_EXPORT UCS2fromWhatever : public BlockConverter_16_to_8 {
 public:
  explicit UCS2fromWhatever(bool bigEndian);
  ~UCS2fromWhatever() override;
  int Convert(const unsigned short*& in, const unsigned short* inEnd, char*& out,
              const char* outEnd, long limit) override;
  int Finish(char*& out, const char* outEnd, long limit) override;
  void Reset() override;

 private:
  bool bigEndian_;
};

// Four bytes to one 32-bit value, whatever the value. One to three bytes
// left at the end make Finish answer 3.
class QD_UNICODE_EXPORT UTF32toWhatever : public BlockConverter_8_to_32 {
 public:
  explicit UTF32toWhatever(bool bigEndian);
  ~UTF32toWhatever() override;
  int Convert(const char*& in, const char* inEnd, unsigned int*& out, const unsigned int* outEnd,
              long limit) override;
  int Finish(unsigned int*& out, const unsigned int* outEnd, long limit) override;
  void Reset() override;

 private:
  bool configuredBigEndian_;
  bool bigEndian_;
  int gathered_ = 0;
  unsigned char bytes_[3] = {};
  bool atStart_ = true;
};

// One 32-bit value to four bytes, whatever the value.
class QD_UNICODE_EXPORT UTF32fromWhatever : public BlockConverter_32_to_8 {
 public:
  explicit UTF32fromWhatever(bool bigEndian);
  ~UTF32fromWhatever() override;
  int Convert(const unsigned int*& in, const unsigned int* inEnd, char*& out, const char* outEnd,
              long limit) override;
  int Finish(char*& out, const char* outEnd, long limit) override;
  void Reset() override;

 private:
  bool bigEndian_;
};

// Without a mark a byte stream of units fits nothing better than any other
// candidate: these detectors start at the lowest score and rise to 1 when
// the first collected bytes are a mark in either order. They decide once,
// when enough bytes are there.
class QD_UNICODE_EXPORT UCS2Detector : public CharEncodingDetector {
 public:
  explicit UCS2Detector(const CharEncoding& encoding);
  ~UCS2Detector() override;
  void Scan(const char* begin, const char* newData, const char* end) override;

 private:
  bool decided_ = false;
};

class QD_UNICODE_EXPORT UTF32Detector : public CharEncodingDetector {
 public:
  explicit UTF32Detector(const CharEncoding& encoding);
  ~UTF32Detector() override;
  void Scan(const char* begin, const char* newData, const char* end) override;

 private:
  bool decided_ = false;
};

// The three byte-order variations share their generators: a UCS2variant of
// every 16-bit encoding and a UTF32variant of every 32-bit one, in the
// variation's order, named only where the parent is one of the principal
// encodings.
class QD_UNICODE_EXPORT ByteOrderVariation : public RealEncodingVariation {
 public:
  ~ByteOrderVariation() override;

 protected:
  ByteOrderVariation(EncodingVariationID id, const char** names, ByteOrder order);
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override;
  void GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) override;

 private:
  ByteOrder order_;
};

// Number 4: "big-endian", "BigEndian", "68k", "PowerPC", "Mac", "Macintosh",
// "UTF-16BE". Built once, by EncodingVariation::BigEndian().
class QD_UNICODE_EXPORT BigEndianVariation : public ByteOrderVariation {
 public:
  ~BigEndianVariation() override;

 private:
  friend class RealEncodingVariation;
  BigEndianVariation();
};

// Number 5: "little-endian", "LittleEndian", "x86", "UTF-16LE".
class QD_UNICODE_EXPORT LittleEndianVariation : public ByteOrderVariation {
 public:
  ~LittleEndianVariation() override;

 private:
  friend class RealEncodingVariation;
  LittleEndianVariation();
};

// Number 6, the machine's order: "UCS2", "UCS-2", "unicode",
// "ISO-10646-UCS-2", "UTF-16".
class QD_UNICODE_EXPORT PlatformByteOrderVariation : public ByteOrderVariation {
 public:
  ~PlatformByteOrderVariation() override;

 private:
  friend class RealEncodingVariation;
  PlatformByteOrderVariation();
};

// A 16-bit encoding as a stream of two-byte units. It substitutes U+FFFD
// as two bytes in its own order. The MIME name is "UNICODE-1-1-UCS-2" for
// the forms of Unicode 1.1 (the parent, or the parent's parent, has
// identifier 1), else "ISO-10646-UCS-2".
class QD_UNICODE_EXPORT UCS2variant : public TranscodedVariant<char, unsigned short> {
 public:
  UCS2variant(const Char16Encoding& parent, const EncodingVariation& variation, ByteOrder order,
              const char** names);
  ~UCS2variant() override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;
  bool IsBigEndian() const { return bigEndian_; }

 protected:
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  BlockConverter_8_to_16* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  BlockConverter_16_to_8* CreateEncoder(UnicodeLibAllocator& allocator) const override;

 private:
  bool bigEndian_;
};

// A 32-bit encoding as a stream of four-byte units; MIME name "UTF-32".
class QD_UNICODE_EXPORT UTF32variant : public TranscodedVariant<char, unsigned int> {
 public:
  UTF32variant(const Char32Encoding& parent, const EncodingVariation& variation, ByteOrder order,
               const char** names);
  ~UTF32variant() override;
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  bool IsTextModeSafe() const override;
  bool IsBigEndian() const { return bigEndian_; }

 protected:
  CharEncodingDetector* CreateEncodingDetector(UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned int>* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateEncoder(UnicodeLibAllocator& allocator) const override;

 private:
  bool bigEndian_;
};

#endif
