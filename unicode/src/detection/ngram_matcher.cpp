/*
 * Compiles a set of patterns into tables and weighs text with them. Build cuts the code points
 * into intervals at the edges of all ranges, so that characters of one interval are alike to every
 * pattern, then sums in advance what an interval or a pair of neighbouring intervals is worth.
 * Match turns each character into its interval and adds those sums, testing singly just the
 * patterns that have a third character or are bound to an end of the text. Match may be called
 * only after Build has returned true.
 */
#include "detection/ngram_matcher.h"

#include <algorithm>

namespace qd::unicode::internal {

namespace {

// An interval lies wholly inside or wholly outside every range: its first
// code point answers for all of it.
bool Holds(const DetectNGramCharRange& range, std::uint64_t first) {
  return first >= range.first && first <= range.last;
}

} // namespace

bool NGramMatcher::Build(const DetectNGram* const* grams, unsigned long count) {
  // Starting with 0 puts every code point in some interval, even when no range reaches it.
  starts_.assign(1, 0);
  for (unsigned long g = 0; g < count; ++g)
    for (unsigned short j = 0; j < grams[g]->length; ++j) {
      const DetectNGramCharRange& r = grams[g]->ranges[j];
      if (r.first > r.last) continue; // an empty range holds nothing
      starts_.push_back(r.first);
      // Widened before adding 1, so a range ending at 0xFFFFFFFF gives 2^32 instead of wrapping to
      // 0.
      starts_.push_back(static_cast<std::uint64_t>(r.last) + 1);
    }
  // Ranges 0x41-0x5A and 0x50-0x60 leave the starts 0, 0x41, 0x50, 0x5B and 0x61, hence five
  // intervals; the one from 0x50 lies in both ranges.
  std::sort(starts_.begin(), starts_.end());
  starts_.erase(std::unique(starts_.begin(), starts_.end()), starts_.end());
  const unsigned intervals = static_cast<unsigned>(starts_.size());
  // By now starts_ is already replaced while the other tables are not, so a matcher that returned
  // false must not be used. The limit must not exceed 256, because bmp_ keeps an interval number
  // in one byte.
  if (intervals > kMaxIntervals) return false;
  auto next_start = [&](unsigned k) -> std::uint64_t {
    return k + 1 < intervals ? starts_[k + 1] : std::uint64_t{1} << 32;
  };

  intervals_ = intervals;
  single_.assign(intervals, Sum{});
  // One entry for each ordered pair of intervals, k for the first character and l for the second,
  // at k * intervals + l. Its size grows with the square of the number of intervals.
  pair_.assign(static_cast<std::size_t>(intervals) * intervals, Pair{});
  grams_.clear();
  std::vector<std::vector<std::uint16_t>> groups(intervals);
  std::vector<std::vector<std::uint16_t>> pairGroups(pair_.size());
  for (unsigned long g = 0; g < count; ++g) {
    Gram out{};
    out.length = grams[g]->length;
    out.weight = grams[g]->weight;
    out.qualifier = grams[g]->qualifier;
    auto accepts = [&](unsigned short j, unsigned k) {
      return (out.accepts[j][k / 64] >> (k % 64) & 1) != 0;
    };
    // One bit per interval for each character of the pattern: interval 70 is bit 6 of word 1.
    for (unsigned k = 0; k < intervals; ++k)
      for (unsigned short j = 0; j < out.length; ++j)
        if (Holds(grams[g]->ranges[j], starts_[k]))
          out.accepts[j][k / 64] |= std::uint64_t{1} << (k % 64);
    // A single character that counts anywhere needs no test beyond its interval, so it is folded
    // into the sums and not stored. Equal patterns each add their weight and count, as in direct
    // matching.
    if (out.qualifier == DetectNGram::MatchAnywhere && out.length == 1) {
      for (unsigned k = 0; k < intervals; ++k)
        if (accepts(0, k)) {
          single_[k].weight += out.weight;
          ++single_[k].count;
        }
      continue;
    }
    if (out.qualifier == DetectNGram::MatchAnywhere && out.length == 2) {
      for (unsigned k = 0; k < intervals; ++k)
        for (unsigned l = 0; l < intervals; ++l)
          if (accepts(0, k) && accepts(1, l)) {
            pair_[k * intervals + l].weight += out.weight;
            ++pair_[k * intervals + l].count;
          }
      continue;
    }
    // What remains needs a test at match time: patterns bound to an end, and all those of length
    // 3. Those of length 1 are filed under their first interval, the others under each pair of
    // intervals their first two characters accept.
    const auto index = static_cast<std::uint16_t>(grams_.size());
    for (unsigned k = 0; k < intervals; ++k) {
      if (!accepts(0, k)) continue;
      if (out.length == 1) {
        groups[k].push_back(index);
        continue;
      }
      for (unsigned l = 0; l < intervals; ++l)
        if (accepts(1, l)) pairGroups[k * intervals + l].push_back(index);
    }
    grams_.push_back(out);
  }
  byPair_.clear();
  // Lays the lists end to end in one array; from and to mark a half-open stretch of it, equal when
  // a pair has no patterns.
  for (std::size_t kl = 0; kl < pair_.size(); ++kl) {
    pair_[kl].from = static_cast<std::uint32_t>(byPair_.size());
    byPair_.insert(byPair_.end(), pairGroups[kl].begin(), pairGroups[kl].end());
    pair_[kl].to = static_cast<std::uint32_t>(byPair_.size());
  }
  // For positions away from both ends, one entry joins the sums of the first character and of the
  // pair. With 5 intervals, entry 13 is k = 2 and l = 3, so it takes single_[2]. Patterns bound to
  // an end are left out, as they cannot count there.
  inner_.assign(pair_.size(), Pair{});
  innerThirds_.clear();
  for (std::size_t kl = 0; kl < pair_.size(); ++kl) {
    Pair& in = inner_[kl];
    in.weight = single_[kl / intervals].weight + pair_[kl].weight;
    in.count = single_[kl / intervals].count + pair_[kl].count;
    in.from = static_cast<std::uint32_t>(innerThirds_.size());
    for (std::uint16_t g : pairGroups[kl])
      if (grams_[g].qualifier == DetectNGram::MatchAnywhere && grams_[g].length == 3)
        innerThirds_.push_back(g);
    in.to = static_cast<std::uint32_t>(innerThirds_.size());
  }
  byFirst_.clear();
  // The extra last element lets Match read firstFrom_[k + 1] for the last interval too.
  firstFrom_.assign(intervals + 1, 0);
  for (unsigned k = 0; k < intervals; ++k) {
    firstFrom_[k] = static_cast<std::uint32_t>(byFirst_.size());
    byFirst_.insert(byFirst_.end(), groups[k].begin(), groups[k].end());
  }
  firstFrom_[intervals] = static_cast<std::uint32_t>(byFirst_.size());

  // Direct lookup for code points below 0x10000; an interval that runs past that limit is filled
  // only up to it.
  bmp_.assign(0x10000, 0);
  for (unsigned k = 0; k < intervals && starts_[k] < 0x10000; ++k) {
    std::uint64_t to = std::min<std::uint64_t>(next_start(k), 0x10000);
    std::fill(bmp_.begin() + static_cast<std::ptrdiff_t>(starts_[k]),
              bmp_.begin() + static_cast<std::ptrdiff_t>(to), static_cast<std::uint8_t>(k));
  }
  return true;
}

unsigned NGramMatcher::ClassOf(unsigned int c) const {
  if (c < 0x10000) return bmp_[c];
  // upper_bound finds the first start above c, and the interval before it holds c. With starts 0,
  // 0x20000 and 0x2A6E0, c = 0x20005 gives 2 - 1 = 1. The start at 0 keeps this from going below
  // 0.
  return static_cast<unsigned>(std::upper_bound(starts_.begin(), starts_.end(), c) -
                               starts_.begin()) -
         1;
}

unsigned long NGramMatcher::Match(int& score, const unsigned int* chars,
                                  unsigned long count) const {
  if (count == 0) return 0;
  unsigned long matches = 0;
  long long weight = 0;
  // Every pattern at position i.
  auto general = [&](unsigned long i) {
    const unsigned k = ClassOf(chars[i]);
    weight += single_[k].weight;
    matches += single_[k].count;
    for (std::uint32_t at = firstFrom_[k]; at < firstFrom_[k + 1]; ++at) {
      const Gram& g = grams_[byFirst_[at]]; // one character, at the start or the end only
      if ((g.qualifier == DetectNGram::MatchAtStart && i == 0) ||
          (g.qualifier == DetectNGram::MatchAtEnd && i + 1 == count)) {
        weight += g.weight;
        ++matches;
      }
    }
    // The last character has no neighbour; going on would read past the text.
    if (i + 1 == count) return;
    const Pair& two = pair_[k * intervals_ + ClassOf(chars[i + 1])];
    weight += two.weight;
    matches += two.count;
    for (std::uint32_t at = two.from; at < two.to; ++at) {
      const Gram& g = grams_[byPair_[at]]; // its first two characters match
      // Has to precede the look at chars[i + 2], which exists only if three characters are left.
      if (g.length > count - i) continue;
      if (g.length == 3) {
        const unsigned k2 = ClassOf(chars[i + 2]);
        if ((g.accepts[2][k2 / 64] >> (k2 % 64) & 1) == 0) continue;
      }
      bool counts = g.qualifier == DetectNGram::MatchAnywhere ||
                    (g.qualifier == DetectNGram::MatchAtStart && i == 0) ||
                    (g.qualifier == DetectNGram::MatchAtEnd && i + g.length == count);
      if (!counts) continue;
      weight += g.weight;
      ++matches;
    }
  };
  // Positions 1 to count - 4 are neither the first nor within three of the
  // end: no pattern bound to an end counts there, and every pattern fits.
  // Their intervals are found as the window moves, each character's once.
  const unsigned long innerEnd = count > 4 ? count - 3 : 1;
  // With 64 characters innerEnd is 61: positions 0, 61, 62 and 63 take the general way and 1 to 60
  // the fast one. Up to 4 characters, innerEnd is 1 and every position is general.
  general(0);
  if (innerEnd > 1) {
    unsigned k = ClassOf(chars[1]), l = ClassOf(chars[2]);
    for (unsigned long i = 1; i < innerEnd; ++i) {
      // i is at most count - 4 here, so i + 2 stays inside the text.
      const unsigned m = ClassOf(chars[i + 2]);
      const Pair& in = inner_[k * intervals_ + l];
      weight += in.weight;
      matches += in.count;
      for (std::uint32_t t = in.from; t < in.to; ++t) {
        const Gram& g = grams_[innerThirds_[t]];
        if ((g.accepts[2][m / 64] >> (m % 64) & 1) == 0) continue;
        weight += g.weight;
        ++matches;
      }
      k = l;
      l = m;
    }
  }
  for (unsigned long i = innerEnd; i < count; ++i) general(i);
  // Weights are gathered in a wider type and added to the caller's score once, at the end.
  score += static_cast<int>(weight);
  return matches;
}

} // namespace qd::unicode::internal
