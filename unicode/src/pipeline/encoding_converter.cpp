// Every converter builds at most two stages, input (decoding the caller's
// source into code points) then output (encoding those into the output
// encoding), and reads from the last one built, or from the caller's source
// when none was needed. Each stage goes to the director as soon as it
// exists, so that when building a later one throws, the director, which is
// destroyed with the half-built converter, deletes it.
//
// No stage is needed between equal byte or equal 16-bit encodings, on the
// input side for UTF-32 code points, and on the output side of a 32-bit
// converter into UTF-32 (a 16-bit converter decodes even UTF-32 input). The
// input encoding is known without asking a stage when no decoding stage
// stands at the head (equal encodings, code point input, 16-bit to 16-bit);
// otherwise the decoding stage is asked, as an automatically detecting one
// knows best.
#include "encoding_converter.h"

#include "pipeline/encoding_factories.h"
#include "pipeline/one_pass_codecs.h"
#include "pipeline/one_pass_source.h"
#include "pipeline/units_to_code_points.h"
#include "text_encoding.h"

using pipeline::CarriesEveryUnit;
using pipeline::EncodingFactories;
using qd::unicode::internal::OnePassSource;
using qd::unicode::internal::Utf16ToUtf8Codec;
using qd::unicode::internal::Utf8ToUtf16Codec;

namespace {

bool is_utf32(const Char32Encoding& encoding) { return encoding == Char32Encoding::UTF32(); }

// Between exactly these two the converters read clean text in one pass
// (pipeline/one_pass_source.h); their byte-order and signature variants
// keep the two stages.
bool is_utf16_to_utf8(const Char16Encoding& utf16, const CharEncoding& utf8) {
  return &utf16 == &Char16Encoding::UTF16() && &utf8 == &CharEncoding::UTF8();
}

// The input stage; only UTF-16 units may pass a lone low surrogate.
ToUnicodeSource* input_stage(const CharEncoding& in, CharSource& source,
                             UnicodeLibAllocator& allocator, bool) {
  return EncodingFactories::SourceToUnicode(in, source, allocator);
}
ToUnicodeSource* input_stage(const Char16Encoding& in, Char16Source& source,
                             UnicodeLibAllocator& allocator, bool passLoneLow) {
  return pipeline::UnitsToCodePoints(in, source, allocator, passLoneLow);
}
ToUnicodeSource* input_stage(const Char32Encoding& in, Char32Source& source,
                             UnicodeLibAllocator& allocator, bool) {
  return EncodingFactories::SourceToUnicode(in, source, allocator);
}

} // namespace

// An encoding without a stage (a byte encoding that cannot be written, say)
// answers null, which is reported here rather than followed.
template <class ProxySource, class OutputStage, unsigned ArenaBytes>
template <class InEncoding, class Source>
ToUnicodeSource* EncodingConverterBase<ProxySource, OutputStage, ArenaBytes>::Decode(
    const InEncoding& in, Source& source, bool passLoneLow) {
  inputStage_ = input_stage(in, source, allocator_, passLoneLow);
  if (inputStage_ == nullptr) throw InvalidInputEncoding(in);
  director_.DeleteSecond(inputStage_);
  return inputStage_;
}

template <class ProxySource, class OutputStage, unsigned ArenaBytes>
template <class OutEncoding>
OutputStage* EncodingConverterBase<ProxySource, OutputStage, ArenaBytes>::Encode(
    const OutEncoding& out, Char32Source& codePoints) {
  outputStage_ = EncodingFactories::SourceFromUnicode(out, codePoints, allocator_);
  if (outputStage_ == nullptr) throw InvalidOutputEncoding(out);
  director_.DeleteFirst(outputStage_);
  return outputStage_;
}

// --- bytes out -------------------------------------------------------------

CharEncodingConverter::CharEncodingConverter(CharSource& source, const CharEncoding& in,
                                             const CharEncoding& out) {
  if (in == out) {
    ReadDirectly(in, source);
    return;
  }
  detectingStage_ = Decode(in, source);
  SetProxy(Encode(out, *detectingStage_));
}

CharEncodingConverter::CharEncodingConverter(Char16Source& source, const Char16Encoding& in,
                                             const CharEncoding& out) {
  if (is_utf16_to_utf8(in, out)) {
    SetProxy(ReadInOnePass<OnePassSource<Utf16ToUtf8Codec>>(in, out, source));
    return;
  }
  detectingStage_ = Decode(in, source, CarriesEveryUnit(out));
  SetProxy(Encode(out, *detectingStage_));
}

CharEncodingConverter::CharEncodingConverter(Char32Source& source, const Char32Encoding& in,
                                             const CharEncoding& out) {
  inputEncoding_ = &in;
  SetProxy(Encode(out, is_utf32(in) ? source : *Decode(in, source)));
}

CharEncodingConverter::~CharEncodingConverter() = default;

// --- 16-bit units out ------------------------------------------------------

Char16EncodingConverter::Char16EncodingConverter(CharSource& source, const CharEncoding& in,
                                                 const Char16Encoding& out) {
  if (is_utf16_to_utf8(out, in)) {
    SetProxy(ReadInOnePass<OnePassSource<Utf8ToUtf16Codec>>(in, out, source));
    return;
  }
  detectingStage_ = Decode(in, source);
  SetProxy(Encode(out, *detectingStage_));
}

Char16EncodingConverter::Char16EncodingConverter(Char16Source& source, const Char16Encoding& in,
                                                 const Char16Encoding& out) {
  if (in == out) {
    ReadDirectly(in, source);
    return;
  }
  inputEncoding_ = &in;
  SetProxy(Encode(out, *Decode(in, source, CarriesEveryUnit(out))));
}

Char16EncodingConverter::Char16EncodingConverter(Char32Source& source, const Char32Encoding& in,
                                                 const Char16Encoding& out) {
  detectingStage_ = Decode(in, source);
  SetProxy(Encode(out, *detectingStage_));
}

Char16EncodingConverter::~Char16EncodingConverter() = default;

// --- code points out -------------------------------------------------------

Char32EncodingConverter::Char32EncodingConverter(CharSource& source, const CharEncoding& in,
                                                 const Char32Encoding& out) {
  detectingStage_ = Decode(in, source);
  SetProxy(is_utf32(out) ? detectingStage_ : Encode(out, *detectingStage_));
}

Char32EncodingConverter::Char32EncodingConverter(Char16Source& source, const Char16Encoding& in,
                                                 const Char32Encoding& out) {
  detectingStage_ = Decode(in, source, CarriesEveryUnit(out));
  SetProxy(is_utf32(out) ? detectingStage_ : Encode(out, *detectingStage_));
}

Char32EncodingConverter::Char32EncodingConverter(Char32Source& source, const Char32Encoding& in,
                                                 const Char32Encoding& out) {
  inputEncoding_ = &in;
  Char32Source& codePoints = is_utf32(in) ? source : *Decode(in, source);
  SetProxy(is_utf32(out) ? &codePoints : Encode(out, codePoints));
}

Char32EncodingConverter::~Char32EncodingConverter() = default;

ToUnicodeSource* create_charsource_to_unicode(const CharEncoding&, CharSource&,
                                              UnicodeLibAllocator&) {
  return nullptr;
}
