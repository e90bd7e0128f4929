// The records that carry a Chinese name through segmentation and reading:
// one token, an analyzer's token with its origin class, a scored token
// sequence (a segmentation or a reading variant), and the rank scoring of a
// list of variants.
#ifndef KYT_NAME_TRANSLATORS_ZH_TOKENS_H
#define KYT_NAME_TRANSLATORS_ZH_TOKENS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Field types of tokens.
enum : uint32_t { kZhFieldNone = 0, kZhFieldGivenName = 1, kZhFieldSurname = 2 };

// Origin classes of a name or token.
enum : uint32_t { kZhOriginChinese = 0, kZhOriginForeign = 1, kZhOriginUndetermined = 2 };

struct chKYTToken {
  qd_ustring text;
  // Found in a name dictionary or recognised by an analyzer as a name token.
  bool known = false;
  // A reading supplied with the token (a surname's), else empty.
  qd_ustring reading;
  uint32_t fieldType = kZhFieldNone;
};

struct ZHSegment : chKYTToken {
  uint32_t originClass = kZhOriginUndetermined;
};

struct chReadingResult {
  std::vector<chKYTToken> tokens;
  double score = 0.0;
};

// One candidate reading of one token.
struct chTokenReadingResult {
  qd_ustring text;
  double score = 0.0;
};

// Joining two pieces of a name: texts (or token sequences) concatenated,
// scores multiplied.
inline chTokenReadingResult operator+(const chTokenReadingResult& a,
                                      const chTokenReadingResult& b) {
  return chTokenReadingResult{a.text + b.text, a.score * b.score};
}
inline chReadingResult operator+(const chReadingResult& a, const chReadingResult& b) {
  chReadingResult joined;
  joined.tokens.reserve(a.tokens.size() + b.tokens.size());
  joined.tokens = a.tokens;
  joined.tokens.insert(joined.tokens.end(), b.tokens.begin(), b.tokens.end());
  joined.score = a.score * b.score;
  return joined;
}

inline bool IsHighSurrogate(unsigned short unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(unsigned short unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Rank scores: of n entries, entry i (from 0) scores (n - i) / (n (n + 1) / 2),
// so the scores sum to 1 and fall with position.
template <class Result>
void scoreOrdered(std::vector<Result>& list) {
  const double n = static_cast<double>(list.size());
  const double total = n * (n + 1.0) / 2.0;
  for (size_t i = 0; i < list.size(); ++i) list[i].score = (n - static_cast<double>(i)) / total;
}

// Every entry of acc joined with every entry of next (an empty side leaves
// the other), best score first with ties in order, at most n kept; the
// result replaces acc.
template <class Result>
void crossProduct(std::vector<Result>& acc, const std::vector<Result>& next, size_t n) {
  std::vector<Result> combined;
  if (acc.empty()) {
    combined = next;
  } else if (next.empty()) {
    combined = std::move(acc);
  } else {
    combined.reserve(acc.size() * next.size());
    for (const Result& a : acc)
      for (const Result& b : next) combined.push_back(a + b);
  }
  std::stable_sort(combined.begin(), combined.end(),
                   [](const Result& x, const Result& y) { return x.score > y.score; });
  if (combined.size() > n) combined.resize(n);
  acc = std::move(combined);
}

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
