// The converting stages between bytes and 16-bit units: the decoding ones
// report malformed input (3) and bytes without a character (4); the encoding
// ones report what the byte encoding cannot take (3, 5 and 6, see
// pipeline/encoding_problems.h).
#include "converting_stage.h"
#include "text_encoding.h"
#include "pipeline/decoding_problems.h"
#include "pipeline/encoding_problems.h"

using qd::unicode::internal::RaiseDecodingProblem;
using qd::unicode::internal::RaiseEncodingProblem;

// Ties the generic converting stages to bytes on one side and 16-bit units on the other. The
// constructors pass the encodings, the converter and the neighbouring stage to ConvertingSource or
// ConvertingSink, and RaiseProblem turns a converter's result code, with its input and output
// positions, into a problem raised through the stage's behavior. The sinks also close themselves
// on destruction and send problems found at the end through the same RaiseProblem.
CharSource_8_to_16::CharSource_8_to_16(CharSource& source, const CharEncoding& inputEncoding,
                                       BlockConverter_8_to_16* converter,
                                       const Char16Encoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

bool CharSource_8_to_16::RaiseProblem(int code, const char* begin, const char* position,
                                      const char* end, const unsigned short* outBegin,
                                      const unsigned short* outPosition) {
  // Both problem types go into one call, and the code tells them apart; the helper's answer is
  // returned unchanged.
  return RaiseDecodingProblem<CharToChar16IllegalByteRange,
                              CharToChar16NoCharacterDefinedForCodepoint>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, code, begin, position, end,
      outBegin, outPosition);
}

CharSource_16_to_8::CharSource_16_to_8(Char16Source& source, const Char16Encoding& inputEncoding,
                                       BlockConverter_16_to_8* converter,
                                       const CharEncoding& outputEncoding)
    : ConvertingSource(source, inputEncoding, converter, outputEncoding) {}

bool CharSource_16_to_8::RaiseProblem(int code, const unsigned short* begin,
                                      const unsigned short* position, const unsigned short* end,
                                      const char* outBegin, const char* outPosition) {
  // Names just one problem type, yet codes 3 and 6 take this same call. Unlike the decoding side,
  // it hands over the converter too.
  return RaiseEncodingProblem<Char16ToCharCharacterNotInRepertoire>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, GetConverter(), code, begin,
      position, end, outBegin, outPosition);
}

// ---------------------------------------------------------------------------

CharSink_8_to_16::CharSink_8_to_16(const CharEncoding& inputEncoding,
                                   BlockConverter_8_to_16* converter,
                                   const Char16Encoding& outputEncoding, Char16Sink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

// Close has to run here and not in the base destructor: by then this part of the object is gone,
// and a virtual call would no longer reach the overrides of this class.
CharSink_8_to_16::~CharSink_8_to_16() { Close(); }

bool CharSink_8_to_16::RaiseProblem(int code, const char* begin, const char* position,
                                    const char* end, const unsigned short* outBegin,
                                    const unsigned short* outPosition) {
  return RaiseDecodingProblem<CharToChar16IllegalByteRange,
                              CharToChar16NoCharacterDefinedForCodepoint>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, code, begin, position, end,
      outBegin, outPosition);
}

void CharSink_8_to_16::RaiseFinishProblem(int code, const unsigned short* outBegin,
                                          const unsigned short* outPosition) {
  // No input belongs to a problem found while finishing, so the range is null; the result is
  // dropped.
  RaiseProblem(code, nullptr, nullptr, nullptr, outBegin, outPosition);
}

CharSink_16_to_8::CharSink_16_to_8(const Char16Encoding& inputEncoding,
                                   BlockConverter_16_to_8* converter,
                                   const CharEncoding& outputEncoding, CharSink& target)
    : ConvertingSink(inputEncoding, converter, outputEncoding, target) {}

// Closes while the overrides below still apply, so that a problem found at the end can be raised
// by this class.
CharSink_16_to_8::~CharSink_16_to_8() { Close(); }

// Asked of the target on each call and not stored, since the room shrinks as the target fills.
long CharSink_16_to_8::OutputLimit() const { return Target().RemainingCapacity(); }

// The mark goes on the target, not on this stage, so that the cut shows where the output ends up.
void CharSink_16_to_8::LimitReached() { Target().MarkAsTruncated(); }

bool CharSink_16_to_8::RaiseProblem(int code, const unsigned short* begin,
                                    const unsigned short* position, const unsigned short* end,
                                    const char* outBegin, const char* outPosition) {
  // The converter is dereferenced here, whereas CharSource_16_to_8 passes what GetConverter
  // returns as it is.
  return RaiseEncodingProblem<Char16ToCharCharacterNotInRepertoire>(
      *GetBehavior(), InputEncoding(), OutputEncoding(), *this, *GetConverter(), code, begin,
      position, end, outBegin, outPosition);
}

// A high surrogate left waiting at the end (Finish answers 3) would
// otherwise vanish without a trace.
void CharSink_16_to_8::RaiseFinishProblem(int code, const char* outBegin, const char* outPosition) {
  // For example, text ending in 0xD83D leaves that unit waiting for its low half; Finish answers
  // 3, and the problem is raised with a null input range, as there is no input left to point into.
  RaiseProblem(code, nullptr, nullptr, nullptr, outBegin, outPosition);
}
