// The shared base of the variants that derive a form of Unicode from a
// 16-bit or 32-bit parent through a pair of transcoders: the byte forms
// (UCS-2 and UTF-32 byte streams, UTF-8) and the byte-order-mark variants.
// The decoder turns the variant's units into the parent's, the encoder the
// parent's into the variant's. Every source, sink and converter of such a
// variant is the parent's own joined with one of the two, so that a
// conversion never takes more than two stages; where the parent is a pivot
// itself (UTF-16 or UTF-32) and would not convert, the variant's transcoder
// stands alone.
#ifndef QD_UNICODE_TRANSCODED_VARIANT_H
#define QD_UNICODE_TRANSCODED_VARIANT_H

#include "block_converter.h"
#include "encoding_impl.h"
#include "qd_unicode_export.h"

namespace transcoded_variant {

// The encoding classes of a unit width.
template <class Unit>
struct Kind;
template <>
struct Kind<char> {
  using Encoding = CharEncoding;
  using Impl = CharEncodingImpl;
  using Source = CharSource;
  using Sink = CharSink;
};
template <>
struct Kind<unsigned short> {
  using Encoding = Char16Encoding;
  using Impl = Char16EncodingImpl;
  using Source = Char16Source;
  using Sink = Char16Sink;
};
template <>
struct Kind<unsigned int> {
  using Encoding = Char32Encoding;
  using Impl = Char32EncodingImpl;
  using Source = Char32Source;
  using Sink = Char32Sink;
};

// The converter a converting stage from In to Out units drives.
template <class In, class Out>
struct Converter;
template <>
struct Converter<char, unsigned short> {
  using type = BlockConverter_8_to_16;
};
template <>
struct Converter<unsigned short, char> {
  using type = BlockConverter_16_to_8;
};
template <>
struct Converter<char, unsigned int> {
  using type = Transcoder<char, unsigned int>;
};
template <>
struct Converter<unsigned int, char> {
  using type = Transcoder<unsigned int, char>;
};
template <>
struct Converter<unsigned short, unsigned short> {
  using type = BlockConverter_16_to_16;
};
template <>
struct Converter<unsigned int, unsigned int> {
  using type = BlockConverter_32_to_32;
};

} // namespace transcoded_variant

// Unit is the variant's unit (char for a byte form), ParentUnit the
// parent's. The parent is not owned: encodings live as long as the process.
template <class Unit, class ParentUnit>
class QD_UNICODE_EXPORT TranscodedVariant : public transcoded_variant::Kind<Unit>::Impl {
 public:
  using ParentEncoding = typename transcoded_variant::Kind<ParentUnit>::Encoding;
  using Source = typename transcoded_variant::Kind<Unit>::Source;
  using Sink = typename transcoded_variant::Kind<Unit>::Sink;
  using Decoder = typename transcoded_variant::Converter<Unit, ParentUnit>::type;
  using Encoder = typename transcoded_variant::Converter<ParentUnit, Unit>::type;

  ~TranscodedVariant() override;
  const ParentEncoding& GetBaseEncoding() const { return *base_; }
  // Whether the variant's transcoders pass every unit of the parent as it
  // stands (see the constructor).
  bool CarriesEveryUnit() const { return carriesEveryUnit_; }

 protected:
  // The variant's identifier is the parent's plus the variation's number; a
  // variant without names is named after its parent and the variation.
  // `carriesEveryUnit` says that the variant's transcoders pass every unit
  // of UTF-16 as it stands (the byte streams and their mark variants): its
  // own roads between UTF-16 units and code points then keep a low
  // surrogate without a high one as its value, where UTF-16 reports it.
  TranscodedVariant(const ParentEncoding& parent, const EncodingVariation& variation,
                    const char** names, const char* mimeName, bool carriesEveryUnit = false);

  // A new transcoder placed in the allocator, owned by the caller.
  virtual Decoder* CreateDecoder(UnicodeLibAllocator& allocator) const = 0;
  virtual Encoder* CreateEncoder(UnicodeLibAllocator& allocator) const = 0;

  // The decoder's stage over the caller's source, the parent's source
  // over that, behind a proxy that reports this variant as the input.
  ToUnicodeSource* CreateCharSourceToUnicode(Source& source,
                                             UnicodeLibAllocator& allocator) const override;
  // The parent's source over the caller's, the encoder's stage over that.
  Source* CreateCharSourceFromUnicode(Char32Source& source,
                                      UnicodeLibAllocator& allocator) const override;
  // The decoder's stage writing into the parent's sink.
  Sink* CreateCharSinkToUnicode(Char32Sink& sink, UnicodeLibAllocator& allocator) const override;
  // The parent's sink writing into the encoder's stage.
  Char32Sink* CreateCharSinkFromUnicode(Sink& sink, UnicodeLibAllocator& allocator) const override;
  // Chains of the variant's transcoder and the parent's converter; the
  // variant's transcoder alone where the parent is the pivot of that width.
  Transcoder<Unit, unsigned int>* CreateConverterToUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned int, Unit>* CreateConverterFromUTF32(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<Unit, unsigned short>* CreateConverterToUTF16(
      UnicodeLibAllocator& allocator) const override;
  Transcoder<unsigned short, Unit>* CreateConverterFromUTF16(
      UnicodeLibAllocator& allocator) const override;

 private:
  const ParentEncoding* base_;
  bool carriesEveryUnit_;
};

extern template class TranscodedVariant<char, unsigned short>;
extern template class TranscodedVariant<char, unsigned int>;
extern template class TranscodedVariant<unsigned short, unsigned short>;
extern template class TranscodedVariant<unsigned int, unsigned int>;

#endif
