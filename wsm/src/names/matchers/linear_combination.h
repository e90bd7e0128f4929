// A matcher that owns several matchers and mixes their directional scores
// with fixed weights summing to 1 (within 4 units in the last place, in
// single precision, added in order).
#ifndef QD_WSM_NAMES_MATCHERS_LINEAR_COMBINATION_H
#define QD_WSM_NAMES_MATCHERS_LINEAR_COMBINATION_H

#include "names/matchers/name_matcher_impl.h"

#include <memory>
#include <vector>

namespace QDNM {

class LinearCombinationOfNameMatchers : public NameMatcherImpl {
 public:
  struct MatcherPlus {
    std::unique_ptr<NameMatcherImpl> matcher;
    float weight;
  };

  // Takes the matchers over, also when it throws: mismatched sizes or
  // weights that do not sum to 1 are internal assertions, and the matchers
  // are deleted before the exception leaves.
  LinearCombinationOfNameMatchers(const std::vector<NameMatcherImpl*>& matchers,
                                  const std::vector<float>& weights);
  ~LinearCombinationOfNameMatchers() override;

  using NameMatcherImpl::Match;
  // Sum over members of weight x the member's score, in each direction.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override;

  const std::vector<std::unique_ptr<MatcherPlus>>& members() const { return members_; }

 private:
  std::vector<std::unique_ptr<MatcherPlus>> members_;
};

} // namespace QDNM

#endif
