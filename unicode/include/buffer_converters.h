// Buffer converters: conversion of text in the caller's memory from one
// encoding to another in one object, without streams. The caller names the
// two encodings once (Initialize), then hands over input and output
// buffers, possibly in several pieces, and learns how far each side got.
// Characters that cannot be converted are replaced on the output side (one
// unit 0xFFFD, or the output encoding's substitution bytes) and counted;
// no conversion behaviour is consulted.
//
// There is one class for each pair of unit widths. Each converts through
// one transcoder, or through a chain of two that meet in UTF-32 (when a
// side has 32-bit units or tables beyond U+FFFF) or else in UTF-16.
//
// A call that answers OutputBufferFull may be repeated with more room: the
// positions show how far it got, and a substitute that did not fit is
// written first by the next call. Only a final call that completes (0 or 1)
// finishes the converter; Reset starts it over.
#ifndef QD_UNICODE_BUFFER_CONVERTERS_H
#define QD_UNICODE_BUFFER_CONVERTERS_H

#include <memory>

#include "qd_unicode_export.h"

class CharEncoding;
class Char16Encoding;
class Char32Encoding;

enum BufferConverterResult {
  ConversionDone = 0,                  // final input converted, no substitute written
  ConversionDoneWithSubstitutions = 1, // final input converted, substitutes written
  OutputBufferFull = 2,                // the output has no room for the next output
  NeedMoreInput = 3,                   // all input consumed, input not declared final
  ConverterNotInitialized = 4,         // Initialize has not succeeded; nothing done
  ConversionAlreadyFinished = 5        // an earlier final call completed; nothing done
};

namespace buffer_converter {
template <class InUnit, class InEncoding, class OutUnit, class OutEncoding>
class BufferConverterImpl;
} // namespace buffer_converter

// Each class: Initialize takes the two encodings and builds the transcoder;
// false, changing nothing, when already initialized or when an encoding
// does not offer the converter needed. Convert takes the input position
// (advanced past what was consumed), the input end, the output position
// (advanced past what was written), the output end and whether the input
// is final. Reset returns to the initialized, unfinished state with a zero
// count (false when not initialized). Substitutions counts the substitutes
// since construction or the last Reset.
#define QD_BUFFER_CONVERTER(Name, InUnit, InEncoding, OutUnit, OutEncoding)              \
  class QD_UNICODE_EXPORT Name {                                                         \
   public:                                                                               \
    Name();                                                                              \
    ~Name();                                                                             \
    Name(const Name&) = delete;                                                          \
    Name& operator=(const Name&) = delete;                                               \
    bool Initialize(const InEncoding& input, const OutEncoding& output);                 \
    BufferConverterResult Convert(const InUnit*& in, const InUnit* inEnd, OutUnit*& out, \
                                  const OutUnit* outEnd, bool final);                    \
    bool Reset();                                                                        \
    unsigned int Substitutions() const;                                                  \
                                                                                         \
   private:                                                                              \
    std::unique_ptr<                                                                     \
        buffer_converter::BufferConverterImpl<InUnit, InEncoding, OutUnit, OutEncoding>> \
        impl_;                                                                           \
  };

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

#undef QD_BUFFER_CONVERTER

#endif
