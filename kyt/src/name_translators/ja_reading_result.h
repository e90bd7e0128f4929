// One reading candidate of the Japanese name translator: a text, its score
// and the (start, end) spans of the tokens it covers. Joining two
// candidates puts a space between their texts and multiplies their scores
// (adding them when the product is 0, so that an unscored candidate does not
// wipe out a scored one); the rank scoring and combining of candidate lists
// are the templates of zh_tokens.h.
#ifndef KYT_NAME_TRANSLATORS_JA_READING_RESULT_H
#define KYT_NAME_TRANSLATORS_JA_READING_RESULT_H

#include <cstdint>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

struct jaReadingResult {
  jaReadingResult() = default;
  jaReadingResult(const qd_ustring& text, double score)
      : text(text), score(score), spans{0, static_cast<uint64_t>(text.size())} {}

  qd_ustring text;
  double score = 0.0;
  std::vector<uint64_t> spans; // (start, end) per token, into text
};

// a's text, a space, b's text; a's spans and one span for the whole of b
// (b's own spans are not carried).
jaReadingResult operator+(const jaReadingResult& a, const jaReadingResult& b);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
