// The base of every matcher: the symmetric score as the mean of the two
// directional ones, and the library-wide default criteria (component
// weights 1, 1, 1, 1; strategy weights 0.5, 0.5), which setting leaves
// alone. Matchers that keep criteria of their own override the criteria
// operations.
#ifndef QD_WSM_NAMES_MATCHERS_NAME_MATCHER_IMPL_H
#define QD_WSM_NAMES_MATCHERS_NAME_MATCHER_IMPL_H

#include "qd_nm_name_matcher.h"

namespace QDNM {

class NameMatcherImpl : public NameMatcher {
 public:
  ~NameMatcherImpl() override = default;
  // (queryScore + referenceScore) / 2, both starting at 0.
  double Match(const Name& query, const Name& reference) override;
  void GetMatchCriteria(MatchCriteria& out) override;
  // GetMatchCriteria; the entity type is not used.
  void GetDefaultMatchCriteria(MatchCriteria& out, unsigned entityType) override;
  void SetMatchCriteria(const MatchCriteria& in) override;
  // Must write both scores; 0 to both for a pair it cannot compare.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override = 0;
};

} // namespace QDNM

#endif
