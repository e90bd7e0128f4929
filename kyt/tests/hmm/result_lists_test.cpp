// One token's result list (normalising against the garbage model, the
// garbage threshold, the garbage candidate, de-duplication, the cut at n)
// and the merging of two tokens' lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hmm/hmm_scorer.h"
#include "hmm/hmm_tree_decoder.h"
#include "hmm_fixtures.h"

namespace qd {
namespace kyt {
namespace hmm {

// Reaches the decoder's result-list steps.
class HMMTreeDecoderPeer {
 public:
  // The list is input and output: it arrives with raw name scores and is finished in place. The
  // sum is passed separately, so a test can choose a divisor unrelated to the entries.
  static void getGMresult(const HMMTreeDecoder& d, const qd_ustring& token, double smallestPrior,
                          double scoreSum, std::vector<internal::HMMDecodeResult>& list, size_t n,
                          double threshold) {
    d.getGMresult(token, smallestPrior, scoreSum, list, n, threshold);
  }
};

} // namespace hmm
} // namespace kyt
} // namespace qd

namespace {

using kyttest::LoadedModel;
using qd::kyt::hmm::HMMTreeDecoder;
using qd::kyt::hmm::HMMTreeDecoderPeer;
using qd::kyt::internal::HMMDecodeResult;
typedef std::vector<HMMDecodeResult> List;

qd_ustring Q(const char16_t* s) { return kyttest::U16(s); }

// One cloud "x"; the garbage candidate of the token "q" is "x" with score
// 0.8 * 0.7 * 0.6 times the smallest prior.
qdtest::HmmModelDef OneCloud() {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 2}}};
  m.clouds = {{"x", 0, ""}};
  m.observations = {"p", "q"};
  m.transitions = {{{2, 0, 1}, 0.8}, {{2, 1, 2}, 0.6}};
  m.emissions = {{{2, 1, 'p'}, 0.3}, {{2, 1, 'q'}, 0.7}};
  m.paths = {{{0, 2}, 0.5}, {{2, 1}, 0.25}};
  m.names = {{{2}, {}}};
  return m;
}
// 0.336. The path weights 0.5 and 0.25 do not appear because the garbage score replaces the path's
// own prior with the smallest prior, which these tests pass as 1.0.
const double kGarbage = 0.8 * 0.7 * 0.6;

struct Entry {
  const char16_t* text;
  double score;
  bool garbage;
};

void ExpectList(const List& got, const std::vector<Entry>& expected) {
  // A fatal check leaves only this helper, not the calling test, but it keeps the loop from
  // indexing past the expected entries.
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].text, Q(expected[i].text)) << i;
    EXPECT_DOUBLE_EQ(got[i].score, expected[i].score) << i;
    EXPECT_EQ(got[i].garbage, expected[i].garbage) << i;
  }
}

List Make(const std::vector<Entry>& entries) {
  List list;
  for (const Entry& e : entries) list.push_back({Q(e.text), e.score, e.garbage});
  return list;
}

// Runs the result-list step on hand-made scores, with the one-cloud model supplying the garbage
// candidate "x" for token "q".
TEST(DecoderResultList, Cases) {
  LoadedModel model(OneCloud());
  // clang-format off
  const List raw = Make({{u"b", 0.25, false}, {u"a", 0.5, false}, {u"b", 0.125, false},
                         {u"c", 0.0625, false}, {u"d", 0.03125, false}});
  // 0.96875, with both entries for "b" counted, since the sum belongs to the list before
  // de-duplication.
  const double sum = 0.25 + 0.5 + 0.125 + 0.0625 + 0.03125;
  // 0.96875 + 0.336 = 1.30475. "a" becomes about 0.383 and "b" about 0.192, so the garbage
  // candidate, which keeps its undivided 0.336, lands between them.
  const double d = sum + kGarbage;
  // The normalised scores 0.7, 0.25, 0.05 against a divisor of 2.
  const List thirds = Make({{u"a", 1.4, false}, {u"b", 0.5, false}, {u"c", 0.1, false}});
  struct Case {
    const char* name;
    // The threshold cases with both flags off still expect normalised scores and a garbage
    // candidate, so a positive threshold brings in the garbage model by itself.
    bool use, keep;
    List list;
    double sum;
    // Room is judged before de-duplication: with n = 5 the five raw entries leave no place for
    // "x", although only four come out.
    size_t n;
    // Applied to the normalised scores. At 0.2 the entry of 0.05 goes and "x" enters at 0.9 * 0.25
    // = 0.225, just below the last name kept, instead of at its own 0.336. At 0.8 no name is left
    // to rank it against, and it keeps 0.336.
    double threshold;
    std::vector<Entry> expected;
  } cases[] = {
      {"no garbage model: de-duplicated, sorted, cut", false, true, raw, sum, 3, 0,
       {{u"a", 0.5, false}, {u"b", 0.25, false}, {u"c", 0.0625, false}}},
      {"normalised; garbage not kept", true, false, raw, sum, 9, 0,
       {{u"a", 0.5 / d, false}, {u"b", 0.25 / d, false}, {u"c", 0.0625 / d, false},
        {u"d", 0.03125 / d, false}}},
      {"normalised; garbage kept with its own score", true, true, raw, sum, 9, 0,
       {{u"a", 0.5 / d, false}, {u"x", kGarbage, true}, {u"b", 0.25 / d, false},
        {u"c", 0.0625 / d, false}, {u"d", 0.03125 / d, false}}},
      {"garbage kept, but no room below n", true, true, raw, sum, 5, 0,
       {{u"a", 0.5 / d, false}, {u"b", 0.25 / d, false}, {u"c", 0.0625 / d, false},
        {u"d", 0.03125 / d, false}}},
      {"garbage kept, but its text is there", true, true,
       Make({{u"x", 0.5, false}, {u"y", 0.25, false}}), 0.75, 9, 0,
       {{u"x", 0.5 / (0.75 + kGarbage), false}, {u"y", 0.25 / (0.75 + kGarbage), false}}},
      {"threshold 0.2 drops 0.05, garbage at 0.9 x 0.25", false, false, thirds, 2.0 - kGarbage, 3,
       0.2, {{u"a", 0.7, false}, {u"b", 0.25, false}, {u"x", 0.225, true}}},
      {"threshold 0.2, n = 2: no room", true, true, thirds, 2.0 - kGarbage, 2, 0.2,
       {{u"a", 0.7, false}, {u"b", 0.25, false}}},
      {"threshold removes all: the garbage candidate alone", false, false, thirds,
       2.0 - kGarbage, 3, 0.8, {{u"x", kGarbage, true}}},
      {"empty list without the garbage model", false, false, List(), 0, 3, 0, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the case in failures reported from inside ExpectList.
    SCOPED_TRACE(c.name);
    const HMMTreeDecoder decoder(model.model.get(), c.use, c.keep);
    // A working copy, because the step edits the list in place.
    List list = c.list;
    HMMTreeDecoderPeer::getGMresult(decoder, Q(u"q"), 1.0, c.sum, list, c.n, c.threshold);
    ExpectList(list, c.expected);
  }
}

// A garbage score of 0 and a sum of 0 give a zero divisor, and the division must then be left out.
TEST(DecoderResultList, ZeroDivisorLeavesScores) {
  qdtest::HmmModelDef def = OneCloud();
  def.paths.clear(); // the garbage score is 0
  LoadedModel model(def);
  const HMMTreeDecoder decoder(model.model.get(), true, true);
  // The 0.5 does not agree with the sum of 0.0 passed below; it is there to show that a non-zero
  // score comes through unchanged.
  List list = Make({{u"a", 0.5, false}, {u"b", 0.0, false}});
  HMMTreeDecoderPeer::getGMresult(decoder, Q(u"q"), 1.0, 0.0, list, 5, 0);
  for (const HMMDecodeResult& r : list) EXPECT_FALSE(std::isnan(r.score));
  // The garbage candidate (no path: empty text, score 0) is kept too.
  ExpectList(list, {{u"a", 0.5, false}, {u"b", 0.0, false}, {u"", 0.0, true}});
}

TEST(DecoderResultList, EmptyToken) {
  LoadedModel model(OneCloud());
  // An empty token yields one candidate when the garbage model is both used and kept, or when the
  // threshold is positive; otherwise it yields none. That candidate has no text, score 0 and no
  // garbage flag.
  struct Case {
    bool use, keep;
    double threshold;
    size_t entries;
  } cases[] = {{false, false, 0, 0},
               {true, false, 0, 0},
               {true, true, 0, 1},
               {false, true, 0, 0},
               {false, false, 0.1, 1}};
  for (const Case& c : cases) {
    const HMMTreeDecoder decoder(model.model.get(), c.use, c.keep);
    const List one = decoder.decodeN(qd_ustring(), 3, c.threshold);
    ASSERT_EQ(one.size(), c.entries) << c.use << c.keep << c.threshold;
    if (c.entries) {
      EXPECT_TRUE(one[0].text.empty());
      EXPECT_EQ(one[0].score, 0.0);
      EXPECT_FALSE(one[0].garbage);
    }
    // Merged with a real token: its scores become 0, or the separator goes.
    const List two = decoder.decodeN(Q(u"q q"), 3, c.threshold);
    // The double space puts an empty token between two real ones. If it yields a candidate, the
    // product of scores becomes 0 and one more separator appears; if it yields none, merging
    // returns the other list, as if the token were not there.
    const List joined = decoder.decodeN(Q(u"q  q"), 3, c.threshold);
    // Without this, an empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(two.empty());
    ASSERT_EQ(joined.size(), two.size());
    for (size_t i = 0; i < two.size(); ++i) {
      if (c.entries) {
        EXPECT_EQ(joined[i].score, 0.0);
        EXPECT_EQ(joined[i].text.size(), two[i].text.size() + 1);
      } else {
        EXPECT_EQ(joined[i].text, two[i].text);
        EXPECT_EQ(joined[i].score, two[i].score);
      }
    }
  }
}

// Merging pairs each entry of the first list with those of the second, joining texts with the
// separator and multiplying scores, for example 0.5 * 0.25 = 0.125.
TEST(DecoderResultList, CombineResults) {
  const List a = Make({{u"a1", 0.5, false}, {u"a2", 0.25, true}, {u"a3", 0.125, false}});
  const List b = Make({{u"b1", 0.5, false}, {u"b2", 0.25, false}, {u"b3", 0.125, false}});
  // Pairs come row by row and are cut at n without sorting: "a1-b3" with 0.0625 stays ahead of
  // "a2-b1" with 0.125. The latter takes over the garbage flag of "a2".
  ExpectList(qd::kyt::hmm::combineResults(a, b, 4, '-'), {{u"a1-b1", 0.25, false},
                                                          {u"a1-b2", 0.125, false},
                                                          {u"a1-b3", 0.0625, false},
                                                          {u"a2-b1", 0.125, true}});
  // Three by three entries give nine pairs, so n = 9 keeps them all.
  EXPECT_EQ(qd::kyt::hmm::combineResults(a, b, 9, ' ').size(), 9u);
  EXPECT_EQ(qd::kyt::hmm::combineResults(a, b, 1, ' ').size(), 1u);
  // An empty side returns the other list as it is: no separator is added, and all three entries
  // remain although n is 2.
  ExpectList(qd::kyt::hmm::combineResults(List(), b, 2, ' '),
             {{u"b1", 0.5, false}, {u"b2", 0.25, false}, {u"b3", 0.125, false}});
  ExpectList(qd::kyt::hmm::combineResults(a, List(), 2, ' '),
             {{u"a1", 0.5, false}, {u"a2", 0.25, true}, {u"a3", 0.125, false}});
}

} // namespace
