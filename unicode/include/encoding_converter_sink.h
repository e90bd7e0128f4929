// Converter sinks: sinks that accept text in one encoding and write it,
// converted through code points, into a sink of another encoding. Each
// builds its chain of stages inside an arena it carries, owned by a
// director; destroying the converter sink (or Flush) completes the output.
#ifndef ENCODING_CONVERTER_SINK_H
#define ENCODING_CONVERTER_SINK_H

#include "char_sink.h"
#include "qd_unicode_export.h"
#include "unicode_lib_actor.h"

class Char16Encoding;
class Char32Encoding;

class QD_UNICODE_EXPORT Char16EncodingConverterSink : public Char16ProxySink {
public:
    Char16EncodingConverterSink(const Char16Encoding& in, const Char32Encoding& out, Char32Sink& target);
    ~Char16EncodingConverterSink() override;
    UnicodeLibBehavior* SetBehavior(UnicodeLibBehavior* behavior) override;

private:
    alignas(8) char m_arena[4248];
    LinearAllocator m_allocator;
    UnicodeLibDirector m_director;
};

#endif
