/*
 * Computes the edit distance row by row, each cell taking the cheapest of substitution, insertion,
 * deletion and, from the third row and column on, a trade of neighbours. An empty text is as far
 * from the other as that one is long.
 */
#include "arabic_names/cleaner/levenshtein_distance.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace QD_VORLIX {

int lev_distance(const qd_ustring& s, const qd_ustring& t) {
  const size_t m = s.size();
  const size_t n = t.size();
  if (m == 0) {
    return static_cast<int>(std::min<size_t>(n, INT_MAX));
  }
  if (n == 0) {
    return static_cast<int>(std::min<size_t>(m, INT_MAX));
  }
  // Rows i - 2, i - 1 and i of the (m + 1) x (n + 1) matrix.
  std::vector<size_t> twoBack(n + 1);
  std::vector<size_t> previous(n + 1);
  std::vector<size_t> current(n + 1);
  for (size_t j = 0; j <= n; ++j) {
    previous[j] = j;
  }
  for (size_t i = 1; i <= m; ++i) {
    current[0] = i;
    for (size_t j = 1; j <= n; ++j) {
      const size_t substitution = previous[j - 1] + (s[i - 1] == t[j - 1] ? 0 : 1);
      size_t best = std::min({substitution, current[j - 1] + 1, previous[j] + 1});
      if (i >= 3 && j >= 3) {
        // "abcd" against "abdc": at i = j = 4, twoBack[2] is 0 and both crosswise comparisons
        // match, so the cost is 1 instead of 2.
        const size_t trade =
            twoBack[j - 2] + 1 + (s[i - 2] != t[j - 1] ? 1 : 0) + (s[i - 1] != t[j - 2] ? 1 : 0);
        best = std::min(best, trade);
      }
      current[j] = best;
    }
    // Row i becomes `previous`, row i - 1 becomes `twoBack`, and the oldest buffer is reused for
    // the next row.
    std::swap(twoBack, previous);
    std::swap(previous, current);
  }
  return static_cast<int>(std::min<size_t>(previous[n], INT_MAX));
}

} // namespace QD_VORLIX
