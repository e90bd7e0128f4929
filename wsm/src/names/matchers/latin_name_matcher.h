// The Latin matcher: counts the words of the query's components equal to a
// later word of the reference's, exactly or after removing diacritics and
// case.
#ifndef QD_WSM_NAMES_MATCHERS_LATIN_NAME_MATCHER_H
#define QD_WSM_NAMES_MATCHERS_LATIN_NAME_MATCHER_H

#include "names/matchers/name_matcher_impl.h"

namespace QDNM {

class LatinNameMatcher : public NameMatcherImpl {
 public:
  ~LatinNameMatcher() override = default;
  using NameMatcherImpl::Match;
  // Compares when the query is Latin (or of an undetermined script above
  // 996); otherwise both scores 0.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override;

 private:
  static void latin_match(const Name& query, const Name& reference, double& queryScore,
                          double& referenceScore);
};

} // namespace QDNM

#endif
