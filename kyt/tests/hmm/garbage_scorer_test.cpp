// The garbage-model scorer against hand-computed values and against an
// exhaustive search over free cloud sequences.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "hmm/hmm_scorer.h"
#include "hmm/hmm_tree_decoder.h"
#include "hmm_exhaustive_search.h"
#include "hmm_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using kyttest::LoadedModel;
using qd::kyt::hmm::Scorer;

qd_ustring Q(const std::u16string& s) { return qd_ustring(s.begin(), s.end()); }

// One cloud "x" of three states over the observations p, q.
qdtest::HmmModelDef OneCloud() {
  qdtest::HmmModelDef m;
  m.topologies = {{{0, 1}, {1, 2}}};
  m.clouds = {{"x", 0, ""}};
  m.observations = {"p", "q"};
  m.transitions = {{{2, 0, 1}, 0.8}, {{2, 1, 2}, 0.6}};
  m.emissions = {{{2, 1, 'p'}, 0.3}, {{2, 1, 'q'}, 0.7}};
  m.paths = {{{0, 2}, 0.5}, {{2, 1}, 0.25}, {{2, 2}, 0.125}};
  m.names = {{{2}, {}}};
  return m;
}

TEST(GarbageScorer, HandComputedCases) {
  LoadedModel one(OneCloud());
  const Scorer scorer(one.model.get());
  const auto empty = scorer.garbageScore(qd_ustring(), 0.5);
  EXPECT_TRUE(empty.text.empty());
  EXPECT_EQ(empty.score, 0.0);
  EXPECT_FALSE(empty.garbage);

  // The path probabilities cancel against the prior.
  const auto single = scorer.garbageScore(Q(u"q"), 0.5);
  EXPECT_EQ(single.text, Q(u"x"));
  EXPECT_DOUBLE_EQ(single.score, 0.8 * 0.7 * 0.6 * 0.5);
  EXPECT_TRUE(single.garbage);

  // Two visits of x in a row give one symbol; the score is still the
  // emissions times the transitions, times the smallest prior.
  const auto twice = scorer.garbageScore(Q(u"pq"), 1.0);
  EXPECT_EQ(twice.text, Q(u"x"));
  EXPECT_DOUBLE_EQ(twice.score, 0.8 * 0.3 * 0.6 * 0.8 * 0.7 * 0.6);

  qdtest::HmmModelDef noPaths = OneCloud();
  noPaths.paths.clear();
  LoadedModel none(noPaths);
  const auto zero = Scorer(none.model.get()).garbageScore(Q(u"p"), 1.0);
  EXPECT_EQ(zero.score, 0.0);
  EXPECT_TRUE(zero.text.empty());

  // Clouds of two states emit nothing.
  qdtest::RandomHmmOptions o;
  o.states = 2;
  LoadedModel silent(qdtest::RandomHmmModel(o));
  for (const char16_t* token : {u"a", u"abc", u"cc"}) {
    EXPECT_EQ(Scorer(silent.model.get()).garbageScore(Q(token), 1.0).score, 0.0) << token[0];
  }
}

// The table grows with the token; a token no name could be is refused
// before anything is allocated.
TEST(GarbageScorer, RefusesOversizedTokens) {
  LoadedModel one(OneCloud());
  const Scorer scorer(one.model.get());
  EXPECT_THROW(scorer.garbageScore(qd_ustring(1000000, 'p'), 1.0), qd::kyt::HMMException);
  EXPECT_NO_THROW(scorer.garbageScore(qd_ustring(1000, 'p'), 1.0));
}

TEST(GarbageScorer, RefusesCloudsOfDifferentStateCounts) {
  LoadedModel mixed(kyttest::TwoCloudModel()); // three and four states
  EXPECT_FALSE(Scorer(mixed.model.get()).supportsModel());
  EXPECT_THROW(Scorer(mixed.model.get()).garbageScore(Q(u"a"), 1.0), qd::kyt::HMMException);
  EXPECT_THROW(qd::kyt::hmm::HMMTreeDecoder(mixed.model.get(), true, false), qd::kyt::HMMException);
  // Without the garbage model the decoder works, unless a garbage
  // threshold asks for the garbage candidate.
  const qd::kyt::hmm::HMMTreeDecoder decoder(mixed.model.get(), false, false);
  EXPECT_NO_THROW(decoder.decodeN(Q(u"a"), 3, 0.0));
  EXPECT_THROW(decoder.decodeN(Q(u"a"), 3, 0.1), qd::kyt::HMMException);
}

TEST(GarbageScorer, MatchesExhaustiveSearchOnRandomModels) {
  struct Case {
    size_t clouds, states;
    bool skips;
    size_t longest;
  } cases[] = {
      {2, 3, false, 4}, {3, 3, true, 3}, {2, 4, true, 4}, {3, 5, true, 3}, {1, 4, true, 5}};
  std::mt19937 rng(3);
  uint32_t seed = 1;
  int compared = 0;
  for (const Case& c : cases) {
    for (int variant = 0; variant < 2; ++variant) {
      qdtest::RandomHmmOptions o;
      o.clouds = c.clouds;
      o.states = c.states;
      o.skips = c.skips;
      o.observations = 3;
      o.seed = seed++;
      const qdtest::HmmModelDef def = qdtest::RandomHmmModel(o);
      LoadedModel loaded(def);
      const Scorer scorer(loaded.model.get());
      for (int t = 0; t < 12; ++t) {
        std::u16string token(1 + rng() % c.longest, u'a');
        for (char16_t& u : token) u = static_cast<char16_t>('a' + rng() % 3);
        const double prior = 0.25 + 0.5 * (t % 2);
        const auto expected = kyttest::ExhaustiveGarbage(def, token, prior);
        const auto got = scorer.garbageScore(Q(token), prior);
        SCOPED_TRACE("seed " + std::to_string(o.seed) + " token length " +
                     std::to_string(token.size()));
        EXPECT_EQ(got.text, Q(expected.text)) << got.score << " " << expected.score;
        EXPECT_NEAR(got.score, expected.score, 1e-12 * expected.score);
        EXPECT_TRUE(got.garbage);
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 120);
}

} // namespace
