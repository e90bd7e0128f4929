/*
 * Turns whole-number weights into stored ratios: component weights are relative to the first,
 * strategy weights are hundredths.
 */
#include "qd_nm_match_criteria.h"

#include "qd_nm_exceptions.h"

namespace QDNM {

void MatchCriteria::SetComponentWeights(unsigned a, unsigned b, unsigned c, unsigned d) {
  if (a == 0) {
    throw MatcherFactoryException("MatchCriteria::SetComponentWeights: the first weight is 0");
  }
  const double first = a;
  componentWeight1 = 1;
  // The divisor is a double, so fractions survive: 50, 25, 25, 100 are stored as 1, 0.5, 0.5, 2.
  componentWeight2 = b / first;
  componentWeight3 = c / first;
  componentWeight4 = d / first;
}

void MatchCriteria::SetStrategyWeights(unsigned a, unsigned b) {
  strategyWeight1 = a / 100.0;
  strategyWeight2 = b / 100.0;
}

} // namespace QDNM
