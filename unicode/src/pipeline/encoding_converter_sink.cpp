// Every converter sink builds the output stage first (code points into the
// caller's target), then the input stage in front of it, and forwards what
// is put into it to the input stage. The director deletes the input stage
// first, which pushes its rest into the output stage, and then the output
// stage, which pushes its rest into the target.
#include "encoding_converter_sink.h"

#include "pipeline/encoding_factories.h"
#include "text_encoding.h"

using pipeline::EncodingFactories;

InvalidOutputEncoding::InvalidOutputEncoding(const TextEncoding& encoding) : m_encoding(&encoding) {
    m_message.assign("Invalid output encoding: ");
    m_message += encoding.Name();
}

const char* InvalidOutputEncoding::what() const { return m_message.c_str(); }

namespace {

// A byte encoding that cannot be written answers null.
template <class Stage>
Stage* checked_output(Stage* stage, const TextEncoding& encoding) {
    if (stage == nullptr)
        throw InvalidOutputEncoding(encoding);
    return stage;
}

} // namespace

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in, const Char16Encoding& out,
                                                     Char16Sink& target)
    : CharProxySink(nullptr), m_allocator(m_arena, sizeof m_arena, __FILE__, __LINE__), m_director(nullptr, nullptr) {
    Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, m_allocator);
    m_director.DeleteSecond(output);
    CharSink* input = EncodingFactories::SinkToUnicode(in, *output, m_allocator);
    m_director.DeleteFirst(input);
    SetProxy(input);
}

CharEncodingConverterSink::CharEncodingConverterSink(const CharEncoding& in, const Char32Encoding& out,
                                                     Char32Sink& target)
    : CharProxySink(nullptr), m_allocator(m_arena, sizeof m_arena, __FILE__, __LINE__), m_director(nullptr, nullptr) {
    Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, m_allocator);
    m_director.DeleteSecond(output);
    CharSink* input = EncodingFactories::SinkToUnicode(in, *output, m_allocator);
    m_director.DeleteFirst(input);
    SetProxy(input);
}

CharEncodingConverterSink::~CharEncodingConverterSink() = default;

UnicodeLibBehavior* CharEncodingConverterSink::SetBehavior(UnicodeLibBehavior* behavior) {
    if (behavior != nullptr)
        m_director.SetBehaviors(*behavior);
    return CharProxySink::SetBehavior(behavior);
}

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in, const CharEncoding& out,
                                                         CharSink& target)
    : Char16ProxySink(nullptr), m_allocator(m_arena, sizeof m_arena, __FILE__, __LINE__),
      m_director(nullptr, nullptr) {
    Char32Sink* output = checked_output(EncodingFactories::SinkFromUnicode(out, target, m_allocator), out);
    m_director.DeleteSecond(output);
    Char16Sink* input = EncodingFactories::SinkToUnicode(in, *output, m_allocator);
    m_director.DeleteFirst(input);
    SetProxy(input);
}

Char16EncodingConverterSink::Char16EncodingConverterSink(const Char16Encoding& in, const Char32Encoding& out,
                                                         Char32Sink& target)
    : Char16ProxySink(nullptr), m_allocator(m_arena, sizeof m_arena, __FILE__, __LINE__),
      m_director(nullptr, nullptr) {
    Char32Sink* output = EncodingFactories::SinkFromUnicode(out, target, m_allocator);
    m_director.DeleteSecond(output);
    Char16Sink* input = EncodingFactories::SinkToUnicode(in, *output, m_allocator);
    m_director.DeleteFirst(input);
    SetProxy(input);
}

Char16EncodingConverterSink::~Char16EncodingConverterSink() = default;

UnicodeLibBehavior* Char16EncodingConverterSink::SetBehavior(UnicodeLibBehavior* behavior) {
    if (behavior != nullptr)
        m_director.SetBehaviors(*behavior);
    return Char16ProxySink::SetBehavior(behavior);
}
