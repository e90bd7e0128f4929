// Combining the candidates of a name token by token: every candidate so far
// joined with every candidate of the next token, ranked, and cut, so that
// the work per token stays bounded by the square of the maximum however
// long the name is.
#ifndef KYT_POPULAR_SPELLING_CROSS_PRODUCT_H
#define KYT_POPULAR_SPELLING_CROSS_PRODUCT_H

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qd {
namespace kyt {
namespace internal {

// Replaces list by the joins (operator+) of each of its candidates (outer
// loop) with each of next (inner loop), stably sorted by `before` and cut
// to maximum. An empty side contributes nothing: the result is then (the
// cut of) a copy of the other side.
template <class Candidate, class Before>
void crossProduct(std::vector<Candidate>& list, const std::vector<Candidate>& next, size_t maximum,
                  Before before) {
  std::vector<Candidate> joined;
  if (list.empty()) {
    joined = next;
  } else if (next.empty()) {
    joined = list;
  } else {
    joined.reserve(list.size() * next.size());
    for (const Candidate& left : list) {
      for (const Candidate& right : next) joined.push_back(left + right);
    }
  }
  std::stable_sort(joined.begin(), joined.end(), before);
  if (joined.size() > maximum) joined.resize(maximum);
  list.swap(joined);
}

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
