// The pipeline's access to the encodings' protected creation operations.
// Converters and converter sinks build their stages through these.
#ifndef QD_UNICODE_PIPELINE_ENCODING_FACTORIES_H
#define QD_UNICODE_PIPELINE_ENCODING_FACTORIES_H

#include "encoding_impl.h"

namespace pipeline {

// Each function forwards to the implementation behind the encoding, picked by overload on the
// encoding's unit width. A ToUnicode sink takes encoded units and puts code points into s, a
// FromUnicode sink does the reverse, and sources read from s instead. A chain of sinks is
// therefore built from its far end, as the stage behind must exist to be passed as s. Results are
// handed on unchecked, null included; the converter sinks, for one, test for null and give each
// stage to their director to delete.
struct EncodingFactories {
  // The pointer is followed without a test, so the encoding must have an implementation. The
  // result refers to that object and is not a copy.
  static const CharEncodingImpl& Impl(const CharEncoding& e) { return *e.GetImplementation(); }
  static CharSink* SinkToUnicode(const CharEncoding& e, Char32Sink& s, UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSinkToUnicode(s, a);
  }
  static Char32Sink* SinkFromUnicode(const CharEncoding& e, CharSink& s, UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSinkFromUnicode(s, a);
  }
  static CharEncodingDetector* Detector(const CharEncoding& e, UnicodeLibAllocator& a) {
    return Impl(e).CreateEncodingDetector(a);
  }
  // In all three widths this direction returns ToUnicodeSource, while SourceFromUnicode returns
  // the source type of the encoding's own width.
  static ToUnicodeSource* SourceToUnicode(const CharEncoding& e, CharSource& s,
                                          UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSourceToUnicode(s, a);
  }
  static CharSource* SourceFromUnicode(const CharEncoding& e, Char32Source& s,
                                       UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSourceFromUnicode(s, a);
  }
  // The first unit type of a Transcoder is the one read and the second the one written: bytes in,
  // code points out. Unlike a stage, it is given no source or sink here.
  static Transcoder<char, unsigned int>* ToUTF32(const CharEncoding& e, UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterToUTF32(a);
  }
  static Transcoder<unsigned int, char>* FromUTF32(const CharEncoding& e, UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterFromUTF32(a);
  }
  static Transcoder<char, unsigned short>* ToUTF16(const CharEncoding& e, UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterToUTF16(a);
  }
  static Transcoder<unsigned short, char>* FromUTF16(const CharEncoding& e,
                                                     UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterFromUTF16(a);
  }
  // Member bodies see the whole struct, so these overloads need not stand before the functions
  // that call them.
  static const Char16EncodingImpl& Impl(const Char16Encoding& e) { return *e.GetImplementation(); }
  static const Char32EncodingImpl& Impl(const Char32Encoding& e) { return *e.GetImplementation(); }

  static ToUnicodeSource* SourceToUnicode(const Char16Encoding& e, Char16Source& s,
                                          UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSourceToUnicode(s, a);
  }
  static Char16Source* SourceFromUnicode(const Char16Encoding& e, Char32Source& s,
                                         UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSourceFromUnicode(s, a);
  }
  // The converter sinks do not come here for 16-bit input: they call UnitsToCodePoints, which also
  // takes the choice whether a lone low surrogate may pass.
  static Char16Sink* SinkToUnicode(const Char16Encoding& e, Char32Sink& s, UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSinkToUnicode(s, a);
  }
  static Char32Sink* SinkFromUnicode(const Char16Encoding& e, Char16Sink& s,
                                     UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSinkFromUnicode(s, a);
  }
  static ToUnicodeSource* SourceToUnicode(const Char32Encoding& e, Char32Source& s,
                                          UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSourceToUnicode(s, a);
  }
  static Char32Source* SourceFromUnicode(const Char32Encoding& e, Char32Source& s,
                                         UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSourceFromUnicode(s, a);
  }
  // For code points both sink directions have the same signature, so calling SinkFromUnicode by
  // mistake would still compile.
  static Char32Sink* SinkToUnicode(const Char32Encoding& e, Char32Sink& s, UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSinkToUnicode(s, a);
  }
  static Char32Sink* SinkFromUnicode(const Char32Encoding& e, Char32Sink& s,
                                     UnicodeLibAllocator& a) {
    return Impl(e).CreateCharSinkFromUnicode(s, a);
  }

  static Transcoder<unsigned short, unsigned int>* ToUTF32(const Char16Encoding& e,
                                                           UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterToUTF32(a);
  }
  static Transcoder<unsigned int, unsigned short>* FromUTF32(const Char16Encoding& e,
                                                             UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterFromUTF32(a);
  }
  // Both sides are 16-bit units, so ToUTF16 and FromUTF16 return the same type and the compiler
  // cannot notice a swap. This one reads units of e; FromUTF16 writes them.
  static Transcoder<unsigned short, unsigned short>* ToUTF16(const Char16Encoding& e,
                                                             UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterToUTF16(a);
  }
  static Transcoder<unsigned short, unsigned short>* FromUTF16(const Char16Encoding& e,
                                                               UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterFromUTF16(a);
  }
  // The same holds for ToUTF32 and FromUTF32 of a 32-bit encoding: only the name tells the
  // direction.
  static Transcoder<unsigned int, unsigned int>* ToUTF32(const Char32Encoding& e,
                                                         UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterToUTF32(a);
  }
  static Transcoder<unsigned int, unsigned int>* FromUTF32(const Char32Encoding& e,
                                                           UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterFromUTF32(a);
  }
  static Transcoder<unsigned int, unsigned short>* ToUTF16(const Char32Encoding& e,
                                                           UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterToUTF16(a);
  }
  static Transcoder<unsigned short, unsigned int>* FromUTF16(const Char32Encoding& e,
                                                             UnicodeLibAllocator& a) {
    return Impl(e).CreateConverterFromUTF16(a);
  }
};

} // namespace pipeline

#endif
