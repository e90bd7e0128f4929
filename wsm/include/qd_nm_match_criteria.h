// The weights through which callers read and change a domain's matcher:
// four component weights, stored relative to the first, and two strategy
// weights, stored as fractions.
#ifndef QD_NM_MATCH_CRITERIA_H
#define QD_NM_MATCH_CRITERIA_H

#include "qd_wsm_export.h"

namespace QDNM {

struct QD_WSM_EXPORT MatchCriteria {
  double componentWeight1 = 1;
  double componentWeight2 = 1;
  double componentWeight3 = 1;
  double componentWeight4 = 1;
  double strategyWeight1 = 0.5;
  double strategyWeight2 = 0.5;

  // Stores 1, b / a, c / a and d / a. A first weight of 0 throws
  // MatcherFactoryException and leaves the record unchanged.
  void SetComponentWeights(unsigned a, unsigned b, unsigned c, unsigned d);
  // Stores a / 100 and b / 100.
  void SetStrategyWeights(unsigned a, unsigned b);
};

} // namespace QDNM

#endif
