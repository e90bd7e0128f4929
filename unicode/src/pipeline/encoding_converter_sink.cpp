#include "encoding_converter_sink.h"

#include "pipeline/encoding_factories.h"
#include "text_encoding.h"

using pipeline::EncodingFactories;

// The output stage encodes code points into the target; the input stage
// decodes what is put into this sink into the output stage.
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

// The director deletes the input stage first, which pushes its rest into
// the output stage, and then the output stage.
Char16EncodingConverterSink::~Char16EncodingConverterSink() = default;

UnicodeLibBehavior* Char16EncodingConverterSink::SetBehavior(UnicodeLibBehavior* behavior) {
    if (behavior != nullptr)
        m_director.SetBehaviors(*behavior);
    return Char16ProxySink::SetBehavior(behavior);
}
