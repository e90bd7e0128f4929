/*
 * Supplies the defaults matchers inherit; the two-argument Match averages the scores of the
 * derived one, so 0.9 and 0.5 give 0.7.
 */
#include "names/matchers/name_matcher_impl.h"

namespace QDNM {

double NameMatcherImpl::Match(const Name& query, const Name& reference) {
  double queryScore = 0;
  double referenceScore = 0;
  Match(query, reference, queryScore, referenceScore);
  return (queryScore + referenceScore) * 0.5;
}

void NameMatcherImpl::GetMatchCriteria(MatchCriteria& out) {
  // Each weight is divided by the first: 25 / 25 = 1.
  out.SetComponentWeights(25, 25, 25, 25);
  out.SetStrategyWeights(50, 50);
}

void NameMatcherImpl::GetDefaultMatchCriteria(MatchCriteria& out, unsigned) {
  GetMatchCriteria(out);
}

void NameMatcherImpl::SetMatchCriteria(const MatchCriteria&) {}

} // namespace QDNM
