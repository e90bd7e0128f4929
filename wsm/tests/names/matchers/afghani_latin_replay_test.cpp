// The alignment remembers the sub-alignments it saw fail and replays their
// effect when it meets them again. That may change the time only: for
// every pair, in both orientations, the result, the steps taken, the last
// end test and whether the attempt was abandoned must be what the plain
// walk gives, also where the step bound cuts the walk.
#include "names/matchers/afghani_latin_name_matcher.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using AFMatch = QDNM::x_AfghaniLatinNameMatcher::AFMatch;

struct Outcome {
  int result = 0;
  bool abandoned = false;
  unsigned steps = 0;
  int matchedReference = 0, matchedQuery = 0;
  bool operator==(const Outcome& o) const {
    return result == o.result && abandoned == o.abandoned && steps == o.steps &&
           matchedReference == o.matchedReference && matchedQuery == o.matchedQuery;
  }
};

Outcome Walk(const std::string& r, const std::string& q, bool referenceFirst, bool replay,
             AFMatch::Explored* table) {
  AFMatch m{r.data(), static_cast<int>(r.size()), q.data(), static_cast<int>(q.size()), true, true};
  if (replay) {
    table->Start(m);
    m.explored = table;
  }
  Outcome o;
  try {
    o.result = referenceFirst
                   ? m.Recurse(r.data(), m.referenceLength, q.data(), m.queryLength, o.steps)
                   : m.Recurse(q.data(), m.queryLength, r.data(), m.referenceLength, o.steps);
  } catch (const QDNM::_AFMATCH_FAIL_&) {
    o.abandoned = true;
  }
  o.matchedReference = m.matchedReference;
  o.matchedQuery = m.matchedQuery;
  return o;
}

TEST(AfghaniLatinAlignment, ReplayChangesNothingButTheTime) {
  std::vector<std::pair<std::string, std::string>> pairs = {
      {"mohammad", "muhamad"},
      {"khan", "kan"},
      {"abdul rahman", "abdurrahman"},
      {"hosseini", "husaini"},
      {"abd ul-aziz", "abdelaziz"},
      {"zadeh-ye", "zade yi"},
      {"o'neil", "oneal"},
      {"chaudhry", "choudhary"},
      {"aaaaaaaa", "ahahahah"},
  };
  // Random words over the letters the groups care about, with spaces,
  // hyphens and apostrophes to reach the abandoned attempts.
  const std::string letters = "aaeeiioouuyhkgqcsztdbplrmnwvj -'";
  std::mt19937 rng(48);
  auto word = [&](std::size_t maxLength) {
    std::string w(1 + rng() % maxLength, 'a');
    for (char& c : w) c = letters[rng() % letters.size()];
    return w;
  };
  for (int i = 0; i < 3000; ++i) pairs.emplace_back(word(12), word(12));
  // Long vowel runs that fail at their last letter: every split into
  // spellings is tried, so the step bound cuts the plain walk (and the
  // replay must stop at the same step).
  for (int n = 8; n <= 22; n += 2) {
    pairs.emplace_back(std::string(n, 'e'), std::string(n, 'e') + "x");
    pairs.emplace_back(std::string(n, 'a') + "x", std::string(n, 'a'));
    std::string ie;
    for (int k = 0; k < n; ++k) ie += "ie"[k % 2];
    pairs.emplace_back(ie + "x", std::string(n, 'e'));
  }
  AFMatch::Explored table;
  int cut = 0, different = 0;
  for (const auto& [r, q] : pairs) {
    for (bool referenceFirst : {true, false}) {
      const Outcome plain = Walk(r, q, referenceFirst, false, nullptr);
      const Outcome replayed = Walk(r, q, referenceFirst, true, &table);
      if (plain.steps >= QDNM::x_AfghaniLatinNameMatcher::sMaxRecursions) ++cut;
      if (!(plain == replayed)) {
        ++different;
        ADD_FAILURE() << "'" << r << "' / '" << q << "' " << referenceFirst << ": result "
                      << plain.result << " vs " << replayed.result << ", steps " << plain.steps
                      << " vs " << replayed.steps << ", matched " << plain.matchedReference << ","
                      << plain.matchedQuery << " vs " << replayed.matchedReference << ","
                      << replayed.matchedQuery;
        if (different > 5) return;
      }
    }
  }
  // The bound was reached, so the replay's step accounting was tested.
  EXPECT_GT(cut, 0);
}

} // namespace
