// Every converter sink builds the output stage first (code points into the
// caller's target), then the input stage in front of it, and forwards what
// is put into it to the input stage. The director deletes the input stage
// first, which pushes its rest into the output stage, and then the output
// stage, which pushes its rest into the target.
#include "encoding_converter_sink.h"

#include "pipeline/encoding_factories.h"
#include "text_encoding.h"

using pipeline::EncodingFactories;

InvalidOutputEncoding::InvalidOutputEncoding(const TextEncoding& encoding) : encoding_(&encoding) {
  message_.assign("Invalid output encoding: ");
  message_ += encoding.Name();
}

const char* InvalidOutputEncoding::what() const { return message_.c_str(); }

namespace {

// A byte encoding that cannot be written answers null.
template <class Stage>
Stage* checked_output(Stage* stage, const TextEncoding& encoding) {
  if (stage == nullptr) throw InvalidOutputEncoding(encoding);
  return stage;
}

} // namespace

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in,
                                                     const Char16Encoding& out, Char16Sink& target)
    : CharProxySink(nullptr),
      allocator_(arena_, sizeof arena_, __FILE__, __LINE__),
      director_(nullptr, nullptr) {
  Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, allocator_);
  director_.DeleteSecond(output);
  CharSink* input = EncodingFactories::SinkToUnicode(in, *output, allocator_);
  director_.DeleteFirst(input);
  SetProxy(input);
}

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in,
                                                     const Char32Encoding& out, Char32Sink& target)
    : CharProxySink(nullptr),
      allocator_(arena_, sizeof arena_, __FILE__, __LINE__),
      director_(nullptr, nullptr) {
  Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, allocator_);
  director_.DeleteSecond(output);
  CharSink* input = EncodingFactories::SinkToUnicode(in, *output, allocator_);
  director_.DeleteFirst(input);
  SetProxy(input);
}

CharEncodingConverterSink::~CharEncodingConverterSink() = default;

UnicodeLibBehavior* CharEncodingConverterSink::SetBehavior(UnicodeLibBehavior* behavior) {
  if (behavior != nullptr) director_.SetBehaviors(*behavior);
  return CharProxySink::SetBehavior(behavior);
}

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in,
                                                         const CharEncoding& out, CharSink& target)
    : Char16ProxySink(nullptr),
      allocator_(arena_, sizeof arena_, __FILE__, __LINE__),
      director_(nullptr, nullptr) {
  Char32Sink* output =
      checked_output(EncodingFactories::SinkFromUnicode(out, target, allocator_), out);
  director_.DeleteSecond(output);
  Char16Sink* input = EncodingFactories::SinkToUnicode(in, *output, allocator_);
  director_.DeleteFirst(input);
  SetProxy(input);
}

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in,
                                                         const Char32Encoding& out,
                                                         Char32Sink& target)
    : Char16ProxySink(nullptr),
      allocator_(arena_, sizeof arena_, __FILE__, __LINE__),
      director_(nullptr, nullptr) {
  Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, allocator_);
  director_.DeleteSecond(output);
  Char16Sink* input = EncodingFactories::SinkToUnicode(in, *output, allocator_);
  director_.DeleteFirst(input);
  SetProxy(input);
}

Char16EncodingConverterSink::~Char16EncodingConverterSink() = default;

UnicodeLibBehavior* Char16EncodingConverterSink::SetBehavior(UnicodeLibBehavior* behavior) {
  if (behavior != nullptr) director_.SetBehaviors(*behavior);
  return Char16ProxySink::SetBehavior(behavior);
}
