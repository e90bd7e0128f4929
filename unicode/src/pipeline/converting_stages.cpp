// The converting stages between 16-bit units and code points, and the sinks
// between bytes and code points.
//
// Decoding stages report malformed input (3) and input without a character
// (4). Encoding stages into 16-bit units report characters the target cannot
// hold (5); they also report malformed input (3), which for a UTF-32 source
// is a value above U+10FFFF, so that such a value is substituted rather than
// silently lost. Encoding stages into bytes report 3, 5 and 6 (see
// pipeline/encoding_problems.h).
#include "converting_stage.h"
#include "text_encoding.h"
#include "pipeline/decoding_problems.h"
#include "pipeline/encoding_problems.h"

using qd::unicode::internal::RaiseDecodingProblem;
using qd::unicode::internal::RaiseEncodingProblem;

CharSource_16_to_32::CharSource_16_to_32(Char16Source& source, const Char16Encoding& inputEncoding,
                                         BlockConverter_16_to_32* converter,
                                         const Char32Encoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

// This stage does no detection, so the encoding it was built with is also the actual one.
const TextEncoding* CharSource_16_to_32::ActualInputEncoding() const { return &InputEncoding(); }

bool CharSource_16_to_32::RaiseProblem(int code, const unsigned short* begin,
                                       const unsigned short* position, const unsigned short* end,
                                       const unsigned int* outBegin,
                                       const unsigned int* outPosition) {
  // The two template arguments choose the problem classes for 16-bit input. Codes 3 and 4 are
  // raised and give true; other codes give false without touching the behaviour. The problem
  // object is local to the helper, so a handler must not keep a pointer to it.
  return RaiseDecodingProblem<Char16ToChar32IllegalByteRange,
                              Char16ToChar32NoCharacterDefinedForCodepoint>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, code, begin, position, end,
      outBegin, outPosition);
}

CharSource_32_to_16::CharSource_32_to_16(Char32Source& source, const Char32Encoding& inputEncoding,
                                         BlockConverter_32_to_16* converter,
                                         const Char16Encoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

bool CharSource_32_to_16::RaiseProblem(int code, const unsigned int* begin,
                                       const unsigned int* position, const unsigned int* end,
                                       const unsigned short* outBegin,
                                       const unsigned short* outPosition) {
  // Code 4 belongs to decoding and is refused here along with other codes; false tells the caller
  // that no handler was run.
  if (code != 3 && code != 5) return false;
  // Both codes become the same kind of problem. A value such as 0x110000, reported as 3, therefore
  // reaches the handler for characters the target cannot hold, where it can be substituted.
  Char32ToChar16CharacterNotInRepertoire problem(InputEncoding(), OutputEncoding(), *this, begin,
                                                 position, end, outBegin, outPosition, 0);
  GetBehavior()->HandleCharacterNotInRepertoire(problem);
  // True says that the problem was handed over, not what the behaviour did with it. A handler that
  // throws leaves through here without a result.
  return true;
}

// ---------------------------------------------------------------------------

CharSink_16_to_32::CharSink_16_to_32(const Char16Encoding& inputEncoding,
                                     BlockConverter_16_to_32* converter,
                                     const Char32Encoding& outputEncoding, Char32Sink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

// Closing is done in this destructor because, once the base's destructor runs, virtual calls no
// longer reach this class's overrides. The target has to outlive the sink, as closing may still
// deliver output to it.
CharSink_16_to_32::~CharSink_16_to_32() { Close(); }

bool CharSink_16_to_32::RaiseProblem(int code, const unsigned short* begin,
                                     const unsigned short* position, const unsigned short* end,
                                     const unsigned int* outBegin,
                                     const unsigned int* outPosition) {
  // Uses the same helper and problem classes as CharSource_16_to_32, so pushed and pulled 16-bit
  // input is reported alike; the stage named in the problem is this sink.
  return RaiseDecodingProblem<Char16ToChar32IllegalByteRange,
                              Char16ToChar32NoCharacterDefinedForCodepoint>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, code, begin, position, end,
      outBegin, outPosition);
}

void CharSink_16_to_32::RaiseFinishProblem(int code, const unsigned int* outBegin,
                                           const unsigned int* outPosition) {
  // At the end there is no input block to point into, so the input range is three nulls, and a
  // handler has to accept an empty range. The output pointers are still real.
  RaiseProblem(code, nullptr, nullptr, nullptr, outBegin, outPosition);
}

CharSink_32_to_16::CharSink_32_to_16(const Char32Encoding& inputEncoding,
                                     BlockConverter_32_to_16* converter,
                                     const Char16Encoding& outputEncoding, Char16Sink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

CharSink_32_to_16::~CharSink_32_to_16() { Close(); }

// The target is asked on each call, so the limit follows the room it has left as units are
// delivered.
long CharSink_32_to_16::OutputLimit() const { return Target().RemainingCapacity(); }

bool CharSink_32_to_16::RaiseProblem(int code, const unsigned int* begin,
                                     const unsigned int* position, const unsigned int* end,
                                     const unsigned short* outBegin,
                                     const unsigned short* outPosition) {
  // Keeps to the same two codes as CharSource_32_to_16, so a code point is refused or reported
  // alike in both directions of use.
  if (code != 3 && code != 5) return false;
  Char32ToChar16CharacterNotInRepertoire problem(InputEncoding(), OutputEncoding(), *this, begin,
                                                 position, end, outBegin, outPosition, 0);
  GetBehavior()->HandleCharacterNotInRepertoire(problem);
  return true;
}

// ---------------------------------------------------------------------------

CharSink_8_to_32::CharSink_8_to_32(const CharEncoding& inputEncoding,
                                   Transcoder<char, unsigned int>* converter,
                                   const Char32Encoding& outputEncoding, Char32Sink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

// Input cut off in the middle of a character may come to light only on closing, so Close must run
// while RaiseFinishProblem of this class can still be reached.
CharSink_8_to_32::~CharSink_8_to_32() { Close(); }

bool CharSink_8_to_32::RaiseProblem(int code, const char* begin, const char* position,
                                    const char* end, const unsigned int* outBegin,
                                    const unsigned int* outPosition) {
  // The byte-input problem classes replace the 16-bit ones; the mapping of codes is the same, with
  // 3 going to HandleIllegalByteRange and 4 to HandleNoCharacterDefinedForCodepoint.
  return RaiseDecodingProblem<CharToChar32IllegalByteRange,
                              CharToChar32NoCharacterDefinedForCodepoint>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, code, begin, position, end,
      outBegin, outPosition);
}

void CharSink_8_to_32::RaiseFinishProblem(int code, const unsigned int* outBegin,
                                          const unsigned int* outPosition) {
  // Going through RaiseProblem keeps one mapping of codes for both cases. Its result is dropped,
  // so a code other than 3 or 4 has no effect at the end.
  RaiseProblem(code, nullptr, nullptr, nullptr, outBegin, outPosition);
}

CharSink_32_to_8::CharSink_32_to_8(const Char32Encoding& inputEncoding,
                                   Transcoder<unsigned int, char>* converter,
                                   const CharEncoding& outputEncoding, CharSink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

// The target must still exist here, since OutputLimit and LimitReached both go to it through
// Target().
CharSink_32_to_8::~CharSink_32_to_8() { Close(); }

long CharSink_32_to_8::OutputLimit() const { return Target().RemainingCapacity(); }

// A buffer sink sets its own flag when it is given more than fits. A stage that stops at the limit
// does not hand over such a range, so the target has to be told explicitly.
void CharSink_32_to_8::LimitReached() { Target().MarkAsTruncated(); }

bool CharSink_32_to_8::RaiseProblem(int code, const unsigned int* begin,
                                    const unsigned int* position, const unsigned int* end,
                                    const char* outBegin, const char* outPosition) {
  // Unlike the 16-bit stages, this one also passes its converter to the helper, so a converter
  // must be in place whenever a problem is raised. The behaviour is dereferenced too and has to be
  // set by then.
  return RaiseEncodingProblem<Char32ToCharCharacterNotInRepertoire>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, *GetConverter(), code, begin,
      position, end, outBegin, outPosition);
}

// As the converting source does, so that pulling and pushing agree.
void CharSink_32_to_8::RaiseFinishProblem(int code, const char* outBegin, const char* outPosition) {
  // The null input range marks a problem found after the last code point, with no character left
  // to blame.
  RaiseProblem(code, nullptr, nullptr, nullptr, outBegin, outPosition);
}
