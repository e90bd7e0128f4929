/*
 * Counts how neighbouring Hangul syllables are spaced and shrinks the counts to bytes. Units first
 * reduces the text to syllables, single blanks and breaks, so TrainSpacingBigrams can judge a pair
 * by looking one unit back and two ahead. Totals gather in 64 bits and are scaled pair by pair at
 * the end.
 */
#include "spacing_bigram_trainer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace qdtest {

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsHangulSyllable(unsigned char lead, unsigned char trail) {
  return lead >= 0xB0 && lead <= 0xC8 && trail >= 0xA1 && trail <= 0xFE;
}

// One character of the text: a syllable code, a blank or anything else.
struct Unit {
  enum Kind { kSyllable, kBlank, kOther } kind;
  std::uint16_t code;
};

std::vector<Unit> Units(std::string_view text) {
  std::vector<Unit> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      const Unit::Kind kind = IsBlank(c) ? Unit::kBlank : Unit::kOther;
      // A run of blanks is one space.
      if (kind != Unit::kBlank || units.empty() || units.back().kind != Unit::kBlank) {
        units.push_back({kind, 0});
      }
      ++i;
      continue;
    }
    // A lead byte at the very end gets trail 0, fails the syllable test and becomes kOther.
    const auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (IsHangulSyllable(c, trail)) {
      units.push_back({Unit::kSyllable, static_cast<std::uint16_t>(c << 8 | trail)});
    } else {
      units.push_back({Unit::kOther, 0});
    }
    i += 2;
  }
  return units;
}

} // namespace

SpacingBigramCounts TrainSpacingBigrams(std::string_view eucKr) {
  // The order must match SpacingPairCounts, since the counts are copied over by index.
  enum { kBefore, kBetween, kAfter, kJoined };
  std::map<std::pair<std::uint16_t, std::uint16_t>, std::array<std::uint64_t, 4>> raw;
  const std::vector<Unit> u = Units(eucKr);
  // An index past the end answers false, so looking ahead to i + 2 needs no bounds check.
  auto is = [&u](std::size_t i, Unit::Kind kind) { return i < u.size() && u[i].kind == kind; };
  for (std::size_t i = 0; i + 1 < u.size(); ++i) {
    if (!is(i, Unit::kSyllable)) {
      continue;
    }
    if (is(i + 1, Unit::kSyllable)) {
      auto& counts = raw[{u[i].code, u[i + 1].code}];
      ++counts[kJoined];
      if (i > 0 && is(i - 1, Unit::kBlank)) {
        ++counts[kBefore];
      }
      if (is(i + 2, Unit::kBlank)) {
        ++counts[kAfter];
      }
    } else if (is(i + 1, Unit::kBlank) && is(i + 2, Unit::kSyllable)) {
      ++raw[{u[i].code, u[i + 2].code}][kBetween];
    }
  }
  SpacingBigramCounts counts;
  for (const auto& [pair, c] : raw) {
    const std::uint64_t largest = *std::max_element(c.begin(), c.end());
    SpacingPairCounts scaled{};
    for (int k = 0; k < 4; ++k) {
      // Rounds to nearest: with a largest count of 1000, 300 becomes (76500 + 500) / 1000 = 77. A
      // count of 1 gives 755 / 1000 = 0, which is raised to 1 below so that a seen case stays
      // distinct from an unseen one.
      std::uint64_t n = largest <= 255 ? c[k] : (c[k] * 255 + largest / 2) / largest;
      if (c[k] > 0 && n == 0) {
        n = 1;
      }
      scaled[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(n);
    }
    counts[pair] = scaled;
  }
  return counts;
}

} // namespace qdtest
