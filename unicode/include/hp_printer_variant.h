// The printer form of EUC-KR: every character takes exactly two bytes, a
// one-byte character preceded by 0x00. The variant converts through its
// parent's tables and is created with EUC-KR, which is the only encoding
// that gets one.
#ifndef QD_UNICODE_HP_PRINTER_VARIANT_H
#define QD_UNICODE_HP_PRINTER_VARIANT_H

#include "block_char_encoding.h"
#include "block_converter.h"
#include "encoding_variation.h"
#include "mbcs_encoding.h"
#include "qd_unicode_export.h"

// Number 8, name "HP-Printer". Built once, by EncodingVariation::HPPrinter().
class QD_UNICODE_EXPORT HPPrinterVariation : public RealEncodingVariation {
 public:
  ~HPPrinterVariation() override;

 protected:
  void GenerateVariantOfCharEncoding(const CharEncoding& encoding) override;

 private:
  friend class RealEncodingVariation;
  HPPrinterVariation();
};

class QD_UNICODE_EXPORT HPPrinterVariant : public BlockCharEncoding {
 public:
  // The decoder: the first byte of each pair is dropped when it is 0x00,
  // every other byte goes through the parent's state table. The position
  // within the pair counts from the start of the stream.
  template <class Base, class Out>
  class Decoder : public Base {
   public:
    explicit Decoder(const MBCStoUnicodeTable<unsigned short>* table) : table_(table) {}
    int Convert(const char*& in, const char* inEnd, Out*& out, const Out* outEnd,
                long limit) override;
    int Finish(Out*& out, const Out* outEnd, long limit) override;
    void Reset() override;

   private:
    const MBCStoUnicodeTable<unsigned short>* table_;
    unsigned short state_ = 0;
    unsigned short lastValue_ = 0;
    bool secondByte_ = false;
  };
  using ToUTF16 = Decoder<BlockConverter_8_to_16, unsigned short>;
  using ToUTF32 = Decoder<BlockConverter_8_to_32, unsigned int>;

  // The encoder: two bytes per character, the high one 0x00 for a one-byte
  // character of the parent.
  template <class Base, class In>
  class Encoder : public Base {
   public:
    explicit Encoder(const PlaneTable<unsigned short, unsigned short>* table) : table_(table) {}
    int Convert(const In*& in, const In* inEnd, char*& out, const char* outEnd,
                long limit) override;
    int Finish(char*&, const char*, long) override { return 0; }

   private:
    const PlaneTable<unsigned short, unsigned short>* table_;
  };
  using FromUTF16 = Encoder<BlockConverter_16_to_8, unsigned short>;
  using FromUTF32 = Encoder<BlockConverter_32_to_8, unsigned int>;

  // parent: EUC-KR, possibly still under construction (it is offered to
  // the variations by the CharEncoding constructor), so its tables are
  // reached only when a converter is made.
  HPPrinterVariant(const CharEncoding& parent, const EncodingVariation& variation,
                   const char** names);
  ~HPPrinterVariant() override;

  bool IsTextModeSafe() const override;
  bool IsBasedOnASCII() const override { return true; }
  // 0x00 0x1A: the parent's single substitute byte would shift the pairs
  // of everything after it.
  unsigned long SubstituteChars(const unsigned char*& bytes, unsigned long mode) const override;
  const CharEncoding& GetParent() const { return *parent_; }

 protected:
  // Each loads the parent's tables first, and raises
  // LibraryDoesNotImplementEncoding when the parent has no 16-bit tables.
  Transcoder<char, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, char>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<char, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, char>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  // The parent as a table encoding, its tables loaded.
  const MBCSEncoding& LoadParent() const;

  const CharEncoding* parent_;
};

#endif
