// The two-operation interfaces through which a conversion problem hands
// replacement text back to the stage that raised it. A stage derives from
// the solver of its pair of unit widths.
#ifndef QD_UNICODE_PROBLEM_SOLVER_H
#define QD_UNICODE_PROBLEM_SOLVER_H

#include "qd_unicode_export.h"

template <class In, class Out>
class QD_UNICODE_EXPORT ProblemSolver {
 public:
  // Units converted in place of the offending input.
  virtual void InsertInput(const In* begin, const In* end) = 0;
  // Units written to the output as they stand.
  virtual void InsertOutput(const Out* begin, const Out* end) = 0;
  virtual ~ProblemSolver() = default;
};

using ProblemSolver_8_to_16 = ProblemSolver<char, unsigned short>;
using ProblemSolver_8_to_32 = ProblemSolver<char, unsigned int>;
using ProblemSolver_16_to_8 = ProblemSolver<unsigned short, char>;
using ProblemSolver_16_to_16 = ProblemSolver<unsigned short, unsigned short>;
using ProblemSolver_16_to_32 = ProblemSolver<unsigned short, unsigned int>;
using ProblemSolver_32_to_8 = ProblemSolver<unsigned int, char>;
using ProblemSolver_32_to_16 = ProblemSolver<unsigned int, unsigned short>;
using ProblemSolver_32_to_32 = ProblemSolver<unsigned int, unsigned int>;

#endif
