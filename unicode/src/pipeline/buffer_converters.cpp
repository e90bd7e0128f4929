// The nine buffer converters: each forwards to its implementation object.
#include "buffer_converters.h"

#include <memory>

#include "pipeline/buffer_converter_impl.h"

using buffer_converter::BufferConverterImpl;

// Generates the members of one public converter class, each handing its call to a heap-allocated
// BufferConverterImpl that holds all the state, arena and transcoder included. Initialize must
// succeed before Convert does any work, and it succeeds once: Reset clears the finished flag, the
// count and any pending substitute but keeps the transcoder, so the encodings cannot be changed
// afterwards. The output encoding is kept by address and must outlive the converter. The
// destructor is defaulted here because destroying the implementation needs its complete type.
#define QD_BUFFER_CONVERTER(Name, InUnit, InEncoding, OutUnit, OutEncoding)                        \
  Name::Name()                                                                                     \
      : impl_(std::make_unique<BufferConverterImpl<InUnit, InEncoding, OutUnit, OutEncoding>>()) { \
  }                                                                                                \
  Name::~Name() = default;                                                                         \
  bool Name::Initialize(const InEncoding& input, const OutEncoding& output) {                      \
    return impl_->Initialize(input, output);                                                       \
  }                                                                                                \
  BufferConverterResult Name::Convert(const InUnit*& in, const InUnit* inEnd, OutUnit*& out,       \
                                      const OutUnit* outEnd, bool final) {                         \
    return impl_->Convert(in, inEnd, out, outEnd, final);                                          \
  }                                                                                                \
  bool Name::Reset() { return impl_->Reset(); }                                                    \
  unsigned int Name::Substitutions() const { return impl_->Substitutions(); }

// Unit and encoding types go in pairs: char with CharEncoding, unsigned short with Char16Encoding,
// unsigned int with Char32Encoding. The output unit also decides the substitute: char output gets
// the encoding's own bytes, the wider ones a single 0xFFFD unit.
QD_BUFFER_CONVERTER(CharToCharBufferConverter, char, CharEncoding, char, CharEncoding)
QD_BUFFER_CONVERTER(CharToChar16BufferConverter, char, CharEncoding, unsigned short, Char16Encoding)
QD_BUFFER_CONVERTER(CharToChar32BufferConverter, char, CharEncoding, unsigned int, Char32Encoding)
QD_BUFFER_CONVERTER(Char16ToCharBufferConverter, unsigned short, Char16Encoding, char, CharEncoding)
QD_BUFFER_CONVERTER(Char16ToChar16BufferConverter, unsigned short, Char16Encoding, unsigned short,
                    Char16Encoding)
QD_BUFFER_CONVERTER(Char16ToChar32BufferConverter, unsigned short, Char16Encoding, unsigned int,
                    Char32Encoding)
QD_BUFFER_CONVERTER(Char32ToCharBufferConverter, unsigned int, Char32Encoding, char, CharEncoding)
QD_BUFFER_CONVERTER(Char32ToChar16BufferConverter, unsigned int, Char32Encoding, unsigned short,
                    Char16Encoding)
QD_BUFFER_CONVERTER(Char32ToChar32BufferConverter, unsigned int, Char32Encoding, unsigned int,
                    Char32Encoding)
