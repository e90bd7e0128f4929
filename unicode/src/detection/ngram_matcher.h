// A compiled form of one set of admitted patterns, for weighing long texts.
//
// The ranges of all the patterns cut the code points into intervals, and
// every character of one interval matches exactly the same pattern
// positions. So each character is first mapped to its interval (one table
// read in the Basic Multilingual Plane). The patterns of one or two
// characters that count anywhere are summed beforehand per interval and per
// pair of intervals; the others are tried only where the intervals of
// their first one or two characters match, the third with one bit test.
// The sums and counts are those of trying every pattern at every position.
#ifndef QD_UNICODE_DETECTION_NGRAM_MATCHER_H
#define QD_UNICODE_DETECTION_NGRAM_MATCHER_H

#include <cstdint>
#include <vector>

#include "language_detector.h"

namespace qd::unicode::internal {

class NGramMatcher {
 public:
  // False when the patterns cut the code points into more intervals than
  // the compiled form holds; the caller then matches the plain way.
  bool Build(const DetectNGram* const* grams, unsigned long count);

  // MatchGrams' answer for a text longer than the shortest pattern.
  unsigned long Match(int& score, const unsigned int* chars, unsigned long count) const;

 private:
  static constexpr unsigned kMaxIntervals = 256;

  struct Gram {
    unsigned short length;
    short weight;
    DetectNGram::DetectMatchQualifier qualifier;
    // For positions 1 and 2: the intervals that position accepts.
    std::uint64_t accepts[3][kMaxIntervals / 64];
  };

  unsigned ClassOf(unsigned int c) const;

  std::vector<std::uint64_t> starts_; // ascending interval starts, the first 0
  std::vector<std::uint8_t> bmp_;     // the interval of every code point below 0x10000
  unsigned intervals_ = 0;
  struct Sum {
    int weight = 0;
    unsigned count = 0;
  };
  struct Pair {
    int weight = 0;
    unsigned count = 0;
    std::uint32_t from = 0, to = 0; // in byPair_
  };
  std::vector<Sum> single_; // by interval
  std::vector<Pair> pair_;  // by first interval * intervals_ + second
  // Away from both ends only the patterns that count anywhere can match:
  // per pair of intervals, the sums of the first's single patterns and the
  // pair's, and the three-character patterns among the pair's others.
  std::vector<Pair> inner_;
  std::vector<Gram> grams_; // the others
  // The others of one character by their interval, and of two or three by
  // the intervals of their first two: indices into grams_.
  std::vector<std::uint16_t> byFirst_;
  std::vector<std::uint32_t> firstFrom_; // where each interval's group begins in byFirst_
  std::vector<std::uint16_t> byPair_;
  std::vector<std::uint16_t> innerThirds_; // indices into grams_, by inner_'s from and to
};

} // namespace qd::unicode::internal

#endif
