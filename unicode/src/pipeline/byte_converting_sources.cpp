// The converting sources between bytes and code points. The decoding source
// reports malformed input (3) and bytes without a character (4); the
// encoding source reports what the byte encoding cannot take: a character
// outside its repertoire (5), a value above U+10FFFF (3) and an unpaired
// surrogate (6), see pipeline/encoding_problems.h.
#include "converting_stage.h"
#include "text_encoding.h"
#include "pipeline/decoding_problems.h"
#include "pipeline/encoding_problems.h"

using qd::unicode::internal::RaiseDecodingProblem;
using qd::unicode::internal::RaiseEncodingProblem;

CharSource_8_to_32::CharSource_8_to_32(CharSource& source, const CharEncoding& inputEncoding,
                                       Transcoder<char, unsigned int>* converter,
                                       const Char32Encoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

const TextEncoding* CharSource_8_to_32::ActualInputEncoding() const { return &InputEncoding(); }

bool CharSource_8_to_32::RaiseProblem(int code, const char* begin, const char* position,
                                      const char* end, const unsigned int* outBegin,
                                      const unsigned int* outPosition) {
  return RaiseDecodingProblem<CharToChar32IllegalByteRange,
                              CharToChar32NoCharacterDefinedForCodepoint>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, code, begin, position, end,
      outBegin, outPosition);
}

CharSource_32_to_8::CharSource_32_to_8(Char32Source& source, const Char32Encoding& inputEncoding,
                                       Transcoder<unsigned int, char>* converter,
                                       const CharEncoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

bool CharSource_32_to_8::RaiseProblem(int code, const unsigned int* begin,
                                      const unsigned int* position, const unsigned int* end,
                                      const char* outBegin, const char* outPosition) {
  return RaiseEncodingProblem<Char32ToCharCharacterNotInRepertoire>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, GetConverter(), code, begin,
      position, end, outBegin, outPosition);
}
