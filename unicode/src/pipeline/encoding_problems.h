// What every encoding stage towards bytes does with a converter's result: a
// character the byte encoding cannot hold (5), malformed input (3; from code
// points, a value above U+10FFFF) and a high surrogate without its low half
// (6) all become a not-in-repertoire problem handed to the stage's
// behaviour, so that they are substituted rather than silently lost. The
// problem carries the converter's shift mode, asked just before it is built,
// so that the substitute suits the state of the output. Any other result is
// not a problem.
#ifndef QD_UNICODE_PIPELINE_ENCODING_PROBLEMS_H
#define QD_UNICODE_PIPELINE_ENCODING_PROBLEMS_H

namespace qd::unicode::internal {

template <class Problem, class Behavior, class InEncoding, class OutEncoding, class Stage,
          class Converter, class In, class Out>
bool RaiseEncodingProblem(Behavior& behavior, const InEncoding& input, const OutEncoding& output,
                          Stage& stage, const Converter& converter, int code, const In* begin,
                          const In* position, const In* end, const Out* outBegin,
                          const Out* outPosition) {
  if (code != 3 && code != 5 && code != 6) return false;
  Problem problem(input, output, stage, begin, position, end, outBegin, outPosition,
                  static_cast<unsigned long long>(converter.CurrentMode()));
  behavior.HandleCharacterNotInRepertoire(problem);
  return true;
}

} // namespace qd::unicode::internal

#endif
