// The byte-order mark U+FEFF in front of a 16-bit or 32-bit text: the
// transcoders that write it before the first unit and drop it when it stands
// first, and the byte-order-mark variation, which derives from every 16-bit
// and 32-bit encoding a variant of the same width whose text starts with the
// mark (UTF-16 with a mark is "UTF16:BOM"). The byte-order variations then
// serialise such a variant in turn, giving the byte streams with a mark.
//
// Both kinds of transcoder look only at the first unit after construction,
// Finish or Reset: a U+FEFF anywhere else, and the swapped value 0xFFFE,
// pass unchanged. An empty text stays empty. Neither uses the output limit.
#ifndef QD_UNICODE_BYTE_ORDER_MARK_H
#define QD_UNICODE_BYTE_ORDER_MARK_H

#include "block_converter.h"
#include "encoding_variation.h"
#include "qd_unicode_export.h"
#include "transcoded_variant.h"

namespace byte_order_mark {

// The shared work of the two widths; Base is the block converter of the
// width, Unit its unit.
template <class Base, class Unit>
class Inserter : public Base {
 public:
  int Convert(const Unit*& in, const Unit* inEnd, Unit*& out, const Unit* outEnd, long) override {
    while (in < inEnd) {
      if (out >= outEnd) return 2;
      if (firstUnit_) {
        firstUnit_ = false;
        *out++ = 0xFEFF; // nothing consumed: the unit follows the mark
      } else {
        *out++ = *in++;
      }
    }
    return 1;
  }
  int Finish(Unit*&, const Unit*, long) override {
    Reset();
    return 0;
  }
  void Reset() override { firstUnit_ = true; }

 private:
  bool firstUnit_ = true;
};

template <class Base, class Unit>
class Remover : public Base {
 public:
  int Convert(const Unit*& in, const Unit* inEnd, Unit*& out, const Unit* outEnd, long) override {
    while (in < inEnd) {
      // Full output stops the call even when the next unit would be dropped.
      if (out >= outEnd) return 2;
      Unit unit = *in++;
      if (firstUnit_) {
        firstUnit_ = false;
        if (unit == 0xFEFF) continue;
      }
      *out++ = unit;
    }
    return 1;
  }
  int Finish(Unit*&, const Unit*, long) override {
    Reset();
    return 0;
  }
  void Reset() override { firstUnit_ = true; }

 private:
  bool firstUnit_ = true;
};

} // namespace byte_order_mark

class QD_UNICODE_EXPORT UTF16BOMinserter
    : public byte_order_mark::Inserter<BlockConverter_16_to_16, unsigned short> {
 public:
  ~UTF16BOMinserter() override;
};

class QD_UNICODE_EXPORT UTF16BOMremover
    : public byte_order_mark::Remover<BlockConverter_16_to_16, unsigned short> {
 public:
  ~UTF16BOMremover() override;
};

class QD_UNICODE_EXPORT UTF32BOMinserter
    : public byte_order_mark::Inserter<BlockConverter_32_to_32, unsigned int> {
 public:
  ~UTF32BOMinserter() override;
};

class QD_UNICODE_EXPORT UTF32BOMremover
    : public byte_order_mark::Remover<BlockConverter_32_to_32, unsigned int> {
 public:
  ~UTF32BOMremover() override;
};

// Variation number 1, names "BOM" and "ByteOrderMark"; byte encodings get
// no variant. Built once, by EncodingVariation::ByteOrderMark().
class QD_UNICODE_EXPORT ByteOrderMarkVariation : public RealEncodingVariation {
 public:
  ~ByteOrderMarkVariation() override;

 protected:
  void GenerateVariantOfChar16Encoding(const Char16Encoding& encoding) override;
  void GenerateVariantOfChar32Encoding(const Char32Encoding& encoding) override;

 private:
  friend class RealEncodingVariation;
  ByteOrderMarkVariation();
};

// The parent's units, the mark in front: the remover decodes, the inserter
// encodes. Identifier: the parent's plus 1; name: the parent's and ":BOM".
class QD_UNICODE_EXPORT UTF16ByteOrderMarkVariant
    : public TranscodedVariant<unsigned short, unsigned short> {
 public:
  UTF16ByteOrderMarkVariant(const Char16Encoding& parent, const EncodingVariation& variation);
  ~UTF16ByteOrderMarkVariant() override;
  unsigned int ToUnicode(unsigned int unit) const override;
  unsigned int FromUnicode(unsigned int codepoint) const override;

 protected:
  BlockConverter_16_to_16* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  BlockConverter_16_to_16* CreateEncoder(UnicodeLibAllocator& allocator) const override;
};

class QD_UNICODE_EXPORT UTF32ByteOrderMarkVariant
    : public TranscodedVariant<unsigned int, unsigned int> {
 public:
  UTF32ByteOrderMarkVariant(const Char32Encoding& parent, const EncodingVariation& variation);
  ~UTF32ByteOrderMarkVariant() override;
  unsigned int ToUnicode(unsigned int unit) const override;
  unsigned int FromUnicode(unsigned int codepoint) const override;

 protected:
  BlockConverter_32_to_32* CreateDecoder(UnicodeLibAllocator& allocator) const override;
  BlockConverter_32_to_32* CreateEncoder(UnicodeLibAllocator& allocator) const override;
};

#endif
