// What every decoding stage (bytes or 16-bit units into code points) does
// with a converter's result: malformed input (3) and input without a
// character (4) become problems of the stage's own classes, handed to its
// behaviour; any other result is not a problem.
#ifndef QD_UNICODE_PIPELINE_DECODING_PROBLEMS_H
#define QD_UNICODE_PIPELINE_DECODING_PROBLEMS_H

namespace qd::unicode::internal {

template <class IllegalProblem, class UndefinedProblem, class Behavior, class InEncoding,
          class OutEncoding, class Stage, class In, class Out>
bool RaiseDecodingProblem(Behavior& behavior, const InEncoding& input, const OutEncoding& output,
                          Stage& stage, int code, const In* begin, const In* position,
                          const In* end, const Out* outBegin, const Out* outPosition) {
  if (code == 3) {
    IllegalProblem problem(input, output, stage, begin, position, end, outBegin, outPosition);
    behavior.HandleIllegalByteRange(problem);
    return true;
  }
  if (code == 4) {
    UndefinedProblem problem(input, output, stage, begin, position, end, outBegin, outPosition);
    behavior.HandleNoCharacterDefinedForCodepoint(problem);
    return true;
  }
  return false;
}

} // namespace qd::unicode::internal

#endif
