// The interface of every name matcher: a query name is scored against a
// reference name in both directions. The query score tells how much of the
// query the reference covers, the reference score the converse; both lie in
// 0..1, and a matcher that cannot compare a pair gives 0 to both.
#ifndef QD_NM_NAME_MATCHER_H
#define QD_NM_NAME_MATCHER_H

#include "qd_nm_match_criteria.h"
#include "qd_nm_name.h"
#include "qd_wsm_export.h"

namespace QDNM {

class QD_WSM_EXPORT NameMatcher {
 public:
  virtual ~NameMatcher() = default;
  // The mean of the two directional scores.
  virtual double Match(const Name& query, const Name& reference) = 0;
  virtual void GetMatchCriteria(MatchCriteria& out) = 0;
  virtual void GetDefaultMatchCriteria(MatchCriteria& out, unsigned entityType) = 0;
  virtual void SetMatchCriteria(const MatchCriteria& in) = 0;
  virtual void Match(const Name& query, const Name& reference, double& queryScore,
                     double& referenceScore) = 0;
};

} // namespace QDNM

#endif
