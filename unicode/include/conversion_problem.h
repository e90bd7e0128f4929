// Problem records: what a conversion stage hands to its behaviour when it
// meets input it cannot convert or a character the target cannot hold. A
// record lives on the stage's stack for the duration of one handler call.
#ifndef QD_UNICODE_CONVERSION_PROBLEM_H
#define QD_UNICODE_CONVERSION_PROBLEM_H

#include "problem_solver.h"
#include "qd_unicode_export.h"

// Carries the details of one failed conversion to a handler and the handler's repair back to the
// stage that failed. A record converts nothing itself: its insert calls go to the ProblemSolver it
// was built with, a role the stages in converting_stage.h fill, and they apply the repair once the
// handler has returned. The middle layer of classes fixes the direction of conversion and the leaf
// classes the kind of problem. The encodings are used only by reference here, so forward
// declarations are enough.
class CharEncoding;
class Char16Encoding;
class Char32Encoding;

// Holds references and bare pointers and owns none of what they refer to, so a copy kept after the
// handler call would still point into the stage's buffers. There are no virtual functions: code
// holding a base reference cannot find out the leaf kind at run time.
template <class InEncoding, class OutEncoding, class In, class Out>
class ConversionProblem {
 public:
  using InputUnit = In;
  using OutputUnit = Out;

  ConversionProblem(const InEncoding& inputEncoding, const OutEncoding& outputEncoding,
                    ProblemSolver<In, Out>& solver, const In* inputBegin, const In* inputPosition,
                    const In* inputEnd, const Out* outputBegin, const Out* outputPosition)
      : inputEncoding_(inputEncoding),
        outputEncoding_(outputEncoding),
        solver_(solver),
        inputBegin_(inputBegin),
        inputPosition_(inputPosition),
        inputEnd_(inputEnd),
        outputBegin_(outputBegin),
        outputPosition_(outputPosition) {}

  const InEncoding& InputEncoding() const { return inputEncoding_; }
  const OutEncoding& OutputEncoding() const { return outputEncoding_; }
  // Start of the whole buffer or put, not of the offending units. If it is unit 0 and the position
  // is unit 5, the five units between may include some that converted well. For a problem found by
  // Finish, ConvertingSource passes null for begin, position and end.
  const In* InputBegin() const { return inputBegin_; }
  // Just past the offending units.
  const In* InputPosition() const { return inputPosition_; }
  const In* InputEnd() const { return inputEnd_; }
  // ConvertingSource passes the output of the current fill as this range. ConvertingSink has
  // already delivered its output to the target, so there both pointers are equal and the range is
  // empty.
  const Out* OutputBegin() const { return outputBegin_; }
  const Out* OutputPosition() const { return outputPosition_; }

  // A null end means the text runs to its terminating zero unit.
  void InsertInput(const In* begin, const In* end) { solver_.InsertInput(begin, end); }
  // The units bypass the converter and must already be in the target encoding. When a handler
  // inserts both kinds, the stages emit this output before the converted input, whichever call
  // came first.
  void InsertOutput(const Out* begin, const Out* end) { solver_.InsertOutput(begin, end); }

 private:
  const InEncoding& inputEncoding_;
  const OutEncoding& outputEncoding_;
  // Not const, because an insertion changes the stage's pending repair.
  ProblemSolver<In, Out>& solver_;
  const In* inputBegin_;
  const In* inputPosition_;
  const In* inputEnd_;
  const Out* outputBegin_;
  const Out* outputPosition_;
};

// Problems on the output side also carry the target's current shift mode.
template <class InEncoding, class OutEncoding, class In, class Out>
class ModalConversionProblem : public ConversionProblem<InEncoding, OutEncoding, In, Out> {
 public:
  ModalConversionProblem(const InEncoding& inputEncoding, const OutEncoding& outputEncoding,
                         ProblemSolver<In, Out>& solver, const In* inputBegin,
                         const In* inputPosition, const In* inputEnd, const Out* outputBegin,
                         const Out* outputPosition, unsigned long long mode)
      : ConversionProblem<InEncoding, OutEncoding, In, Out>(inputEncoding, outputEncoding, solver,
                                                            inputBegin, inputPosition, inputEnd,
                                                            outputBegin, outputPosition),
        mode_(mode) {}

  unsigned long long Mode() const { return mode_; }

 private:
  // A copy taken at construction; inserting a repair does not update it.
  unsigned long long mode_;
};

// The general record of each direction, then the specific kinds, which add
// nothing but their type.
class CharToChar16ConversionProblem
    : public ConversionProblem<CharEncoding, Char16Encoding, char, unsigned short> {
 public:
  using ConversionProblem::ConversionProblem;
};
class CharToChar32ConversionProblem
    : public ConversionProblem<CharEncoding, Char32Encoding, char, unsigned int> {
 public:
  using ConversionProblem::ConversionProblem;
};
class Char16ToChar32ConversionProblem
    : public ConversionProblem<Char16Encoding, Char32Encoding, unsigned short, unsigned int> {
 public:
  using ConversionProblem::ConversionProblem;
};
// Carries the mode because inserted bytes skip the converter and have to suit the shift state the
// target is in.
class Char16ToCharConversionProblem
    : public ModalConversionProblem<Char16Encoding, CharEncoding, unsigned short, char> {
 public:
  using ModalConversionProblem::ModalConversionProblem;
};
class Char32ToCharConversionProblem
    : public ModalConversionProblem<Char32Encoding, CharEncoding, unsigned int, char> {
 public:
  using ModalConversionProblem::ModalConversionProblem;
};
class Char32ToChar16ConversionProblem
    : public ModalConversionProblem<Char32Encoding, Char16Encoding, unsigned int, unsigned short> {
 public:
  using ModalConversionProblem::ModalConversionProblem;
};
// Inherits its constructor, so it is built with the same arguments as its base and differs in
// static type alone.
class CharToChar16IllegalByteRange : public CharToChar16ConversionProblem {
 public:
  using CharToChar16ConversionProblem::CharToChar16ConversionProblem;
};
class CharToChar32IllegalByteRange : public CharToChar32ConversionProblem {
 public:
  using CharToChar32ConversionProblem::CharToChar32ConversionProblem;
};
class Char16ToChar32IllegalByteRange : public Char16ToChar32ConversionProblem {
 public:
  using Char16ToChar32ConversionProblem::Char16ToChar32ConversionProblem;
};
class CharToChar16NoCharacterDefinedForCodepoint : public CharToChar16ConversionProblem {
 public:
  using CharToChar16ConversionProblem::CharToChar16ConversionProblem;
};
class CharToChar32NoCharacterDefinedForCodepoint : public CharToChar32ConversionProblem {
 public:
  using CharToChar32ConversionProblem::CharToChar32ConversionProblem;
};
class Char16ToChar32NoCharacterDefinedForCodepoint : public Char16ToChar32ConversionProblem {
 public:
  using Char16ToChar32ConversionProblem::Char16ToChar32ConversionProblem;
};
class Char16ToCharCharacterNotInRepertoire : public Char16ToCharConversionProblem {
 public:
  using Char16ToCharConversionProblem::Char16ToCharConversionProblem;
};
// CharSink_32_to_8 also reports values above U+10FFFF and unpaired surrogates as not in the
// repertoire, so a handler cannot assume a valid character.
class Char32ToCharCharacterNotInRepertoire : public Char32ToCharConversionProblem {
 public:
  using Char32ToCharConversionProblem::Char32ToCharConversionProblem;
};
class Char32ToChar16CharacterNotInRepertoire : public Char32ToChar16ConversionProblem {
 public:
  using Char32ToChar16ConversionProblem::Char32ToChar16ConversionProblem;
};

#endif
