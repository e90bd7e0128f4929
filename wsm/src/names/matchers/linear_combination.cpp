/*
 * Blends several matchers into one by adding up their scores, each multiplied by its weight. The
 * constructor takes ownership of the matchers and checks the weights before it pairs the two lists
 * by index.
 */
#include "names/matchers/linear_combination.h"

#include "qd_nm_util.h"

namespace QDNM {

LinearCombinationOfNameMatchers::LinearCombinationOfNameMatchers(
    const std::vector<NameMatcherImpl*>& matchers, const std::vector<float>& weights) {
  // Owned from the start, so that a failed check frees them.
  std::vector<std::unique_ptr<NameMatcherImpl>> owned;
  owned.reserve(matchers.size());
  for (NameMatcherImpl* matcher : matchers) owned.emplace_back(matcher);

  const size_t matchers_size = owned.size();
  if (matchers_size != weights.size()) {
    ThrowAssert("matchers_size == weights.size()", "nm_linear_combination", 34);
  }
  float total_weight = 0;
  for (float weight : weights) total_weight += weight;
  // Compared with a tolerance because float sums round: ten weights of 0.1f add up to slightly
  // more than 1.
  if (!AlmostEqual2sComplement(total_weight, 1.0f, 4)) {
    ThrowAssert("AlmostEqual2sComplement(total_weight, 1.0)", "nm_linear_combination", 40);
  }
  members_.reserve(matchers_size);
  for (size_t i = 0; i < matchers_size; ++i) {
    members_.push_back(std::make_unique<MatcherPlus>(MatcherPlus{std::move(owned[i]), weights[i]}));
  }
}

LinearCombinationOfNameMatchers::~LinearCombinationOfNameMatchers() = default;

void LinearCombinationOfNameMatchers::Match(const Name& query, const Name& reference,
                                            double& queryScore, double& referenceScore) {
  queryScore = 0;
  referenceScore = 0;
  for (const std::unique_ptr<MatcherPlus>& member : members_) {
    // Reset for each member, so that a matcher that writes no scores adds 0 and not its
    // predecessor's result. Weights 0.5 and 0.5 with query scores 1 and 0.5 give 0.75.
    double q = 0;
    double r = 0;
    member->matcher->Match(query, reference, q, r);
    queryScore += static_cast<double>(member->weight) * q;
    referenceScore += static_cast<double>(member->weight) * r;
  }
}

} // namespace QDNM
