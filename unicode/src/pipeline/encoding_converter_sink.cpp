// Every converter sink builds the output stage first (code points into the
// caller's target), then the input stage in front of it, and forwards what
// is put into it to the input stage. Both stages are built even when the two
// encodings are equal, so that the text is checked on the way. The director
// deletes the input stage first, which pushes its rest into the output
// stage, and then the output stage, which pushes its rest into the target;
// neither flushes the target.
#include "encoding_converter_sink.h"

#include "pipeline/encoding_factories.h"
#include "pipeline/units_to_code_points.h"
#include "text_encoding.h"

using pipeline::EncodingFactories;

UnusableEncoding::UnusableEncoding(const char* why, const TextEncoding& encoding)
    : encoding_(&encoding) {
  message_.assign(why);
  message_ += encoding.Name();
}

const char* UnusableEncoding::what() const { return message_.c_str(); }

InvalidOutputEncoding::InvalidOutputEncoding(const TextEncoding& encoding)
    : UnusableEncoding("Invalid output encoding: ", encoding) {}

InvalidInputEncoding::InvalidInputEncoding(const TextEncoding& encoding)
    : UnusableEncoding("Invalid input encoding: ", encoding) {}

namespace {

// The input stage; only UTF-16 units may pass a lone low surrogate.
CharSink* input_stage(const CharEncoding& in, Char32Sink& output, UnicodeLibAllocator& allocator,
                      bool) {
  return EncodingFactories::SinkToUnicode(in, output, allocator);
}
Char16Sink* input_stage(const Char16Encoding& in, Char32Sink& output,
                        UnicodeLibAllocator& allocator, bool passLoneLow) {
  return pipeline::UnitsToCodePoints(in, output, allocator, passLoneLow);
}
Char32Sink* input_stage(const Char32Encoding& in, Char32Sink& output,
                        UnicodeLibAllocator& allocator, bool) {
  return EncodingFactories::SinkToUnicode(in, output, allocator);
}

} // namespace

// An encoding without a stage (a byte encoding that cannot be written, say)
// answers null, which is reported here rather than followed. Each stage goes
// to the director as soon as it exists, so that a throw later on deletes it.
template <class ProxySink, unsigned ArenaBytes>
template <class InEncoding, class OutEncoding, class Target>
void EncodingConverterSinkBase<ProxySink, ArenaBytes>::Build(const InEncoding& in,
                                                             const OutEncoding& out,
                                                             Target& target) {
  Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, allocator_);
  if (output == nullptr) throw InvalidOutputEncoding(out);
  director_.DeleteSecond(output);
  auto* input = input_stage(in, *output, allocator_, pipeline::CarriesEveryUnit(out));
  if (input == nullptr) throw InvalidInputEncoding(in);
  director_.DeleteFirst(input);
  this->SetProxy(input);
}

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in,
                                                     const CharEncoding& out, CharSink& target) {
  Build(in, out, target);
}

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in,
                                                     const Char16Encoding& out,
                                                     Char16Sink& target) {
  Build(in, out, target);
}

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in,
                                                     const Char32Encoding& out,
                                                     Char32Sink& target) {
  Build(in, out, target);
}

CharEncodingConverterSink::~CharEncodingConverterSink() = default;

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in,
                                                         const CharEncoding& out,
                                                         CharSink& target) {
  Build(in, out, target);
}

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in,
                                                         const Char16Encoding& out,
                                                         Char16Sink& target) {
  Build(in, out, target);
}

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in,
                                                         const Char32Encoding& out,
                                                         Char32Sink& target) {
  Build(in, out, target);
}

Char16EncodingConverterSink::~Char16EncodingConverterSink() = default;

Char32EncodingConverterSink::Char32EncodingConverterSink(const Char32Encoding& in,
                                                         const CharEncoding& out,
                                                         CharSink& target) {
  Build(in, out, target);
}

Char32EncodingConverterSink::Char32EncodingConverterSink(const Char32Encoding& in,
                                                         const Char16Encoding& out,
                                                         Char16Sink& target) {
  Build(in, out, target);
}

Char32EncodingConverterSink::Char32EncodingConverterSink(const Char32Encoding& in,
                                                         const Char32Encoding& out,
                                                         Char32Sink& target) {
  Build(in, out, target);
}

Char32EncodingConverterSink::~Char32EncodingConverterSink() = default;
