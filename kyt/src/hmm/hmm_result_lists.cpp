// The decoder's result lists: one token's candidates finished (normalised
// against the garbage model, thresholded, joined by the garbage candidate,
// de-duplicated and cut to n), and the lists of two tokens merged.
#include <algorithm>

#include "hmm/hmm_tree_decoder.h"

namespace qd {
namespace kyt {
namespace hmm {

using qd::kyt::internal::HMMDecodeResult;

void HMMTreeDecoder::getGMresult(const qd_ustring& token, double smallestPrior, double scoreSum,
                                 std::vector<HMMDecodeResult>& candidates, size_t n,
                                 double garbageThreshold) const {
  if (useGarbageModel_ || garbageThreshold > 0.0) {
    HMMDecodeResult garbage = scorer_.garbageScore(token, smallestPrior);
    const double divisor = scoreSum + garbage.score;
    // The threshold loop pops from the back only, so it depends on this order.
    std::sort(candidates.begin(), candidates.end(), CompStruct());
    // Nothing to normalise against: the scores stay as they are.
    if (divisor != 0.0) {
      for (HMMDecodeResult& c : candidates) c.score /= divisor;
    }
    while (!candidates.empty() && garbageThreshold > candidates.back().score) candidates.pop_back();
    // Tested after the threshold has cut the list, so a text dropped there can come back as the
    // garbage candidate.
    const bool known =
        std::any_of(candidates.begin(), candidates.end(),
                    [&](const HMMDecodeResult& c) { return c.text == garbage.text; });
    if ((keepGarbageResult_ || garbageThreshold > 0.0) && !known && candidates.size() < n) {
      // Nine tenths of the last survivor keeps the garbage candidate behind it when the list is
      // sorted again: 0.5 gives 0.45. With no survivor it keeps its own score.
      if (garbageThreshold > 0.0 && !candidates.empty())
        garbage.score = 0.9 * candidates.back().score;
      candidates.push_back(garbage);
    }
  }
  // Duplicates go before the cut, so that they take none of the n places.
  removeDuplicates(candidates);
  if (candidates.size() > n) candidates.resize(n);
}

// Sorting first means that the entry kept for a repeated text is the one CompStruct ranks
// foremost.
void HMMTreeDecoder::removeDuplicates(std::vector<HMMDecodeResult>& candidates) const {
  std::sort(candidates.begin(), candidates.end(), CompStruct());
  std::vector<HMMDecodeResult> kept;
  kept.reserve(candidates.size());
  for (HMMDecodeResult& c : candidates) {
    const bool seen = std::any_of(kept.begin(), kept.end(),
                                  [&](const HMMDecodeResult& k) { return k.text == c.text; });
    if (!seen) kept.push_back(std::move(c));
  }
  candidates.swap(kept);
}

std::vector<HMMDecodeResult> combineResults(const std::vector<HMMDecodeResult>& first,
                                            const std::vector<HMMDecodeResult>& second, size_t n,
                                            unsigned short separator) {
  if (first.empty()) return second;
  if (second.empty()) return first;
  std::vector<HMMDecodeResult> merged;
  for (const HMMDecodeResult& a : first) {
    for (const HMMDecodeResult& b : second) {
      // Tested before each push, so n = 0 gives an empty list here.
      if (merged.size() >= n) return merged;
      qd_ustring text = a.text;
      text.push_back(separator);
      text += b.text;
      // Scores multiply, 0.5 and 0.4 giving 0.2, and one garbage half marks the whole text as
      // garbage.
      merged.push_back({text, a.score * b.score, a.garbage || b.garbage});
    }
  }
  return merged;
}

} // namespace hmm
} // namespace kyt
} // namespace qd
