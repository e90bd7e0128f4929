// Match criteria, the matcher base (symmetric score, default criteria), the
// linear combination of matchers, and the display texts of the model.
#include "names/matchers/linear_combination.h"
#include "names/matchers/name_matcher_impl.h"
#include "names/model/name_impl.h"
#include "qd_nm_exceptions.h"
#include "qd_nm_match_criteria.h"
#include "qd_nm_ui_strings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace QDNM;

// Checks how a match score is built up, from the weights, through one matcher's two directional
// scores, to a weighted mix of several matchers, and then the lookup of display texts by numeric
// value. Two stub matchers override just the four-argument Match; the two-argument Match they
// inherit calls it and averages the two results, so the names passed in can stay empty. One stub
// can report its deletion through a caller's counter, which is how the ownership test sees a
// combination free its members. Each test builds its own objects and needs nothing from the
// others.
TEST(MatchCriteria, WeightsAreStoredRelativeAndAsFractions) {
  MatchCriteria criteria;
  criteria.SetComponentWeights(10, 33, 32, 25);
  // Component weights are stored relative to the first: 33 / 10 = 3.3, 32 / 10 = 3.2, 25 / 10 =
  // 2.5.
  EXPECT_DOUBLE_EQ(criteria.componentWeight1, 1.0);
  EXPECT_DOUBLE_EQ(criteria.componentWeight2, 3.3);
  EXPECT_DOUBLE_EQ(criteria.componentWeight3, 3.2);
  EXPECT_DOUBLE_EQ(criteria.componentWeight4, 2.5);
  criteria.SetStrategyWeights(60, 40);
  // Strategy weights are stored as shares of the whole: 60 of 100 gives 0.6.
  EXPECT_DOUBLE_EQ(criteria.strategyWeight1, 0.6);
  EXPECT_DOUBLE_EQ(criteria.strategyWeight2, 0.4);

  const MatchCriteria before = criteria;
  // The first weight is the divisor, so zero is refused; the throw must leave the earlier weights
  // 2 to 4 in place.
  EXPECT_THROW(criteria.SetComponentWeights(0, 1, 2, 3), MatcherFactoryException);
  EXPECT_EQ(criteria.componentWeight2, before.componentWeight2);
  EXPECT_EQ(criteria.componentWeight3, before.componentWeight3);
  EXPECT_EQ(criteria.componentWeight4, before.componentWeight4);
}

// A matcher with fixed directional scores, counting its deletion.
class FixedMatcher : public NameMatcherImpl {
 public:
  // A non-null counter must outlive the matcher, because the destructor writes to it.
  FixedMatcher(double q, double r, int* deleted = nullptr) : q_(q), r_(r), deleted_(deleted) {}
  ~FixedMatcher() override {
    if (deleted_ != nullptr) ++*deleted_;
  }
  using NameMatcherImpl::Match;
  // Declaring this overload hides the inherited two-argument Match, so without the using line
  // above a call with just two names would not compile.
  void Match(const Name&, const Name&, double& queryScore, double& referenceScore) override {
    queryScore = q_;
    referenceScore = r_;
  }

 private:
  double q_;
  double r_;
  int* deleted_;
};

// A matcher that writes nothing, as one without its data does.
class SilentMatcher : public NameMatcherImpl {
 public:
  using NameMatcherImpl::Match;
  // The caller's variables keep their values, so a test can see what they were set to beforehand.
  void Match(const Name&, const Name&, double&, double&) override {}
};

TEST(NameMatcherImpl, SymmetricScoreAndDefaultCriteria) {
  NameImpl query;
  NameImpl reference;
  FixedMatcher fixed(0.2, 0.6);
  // (0.2 + 0.6) / 2 = 0.4.
  EXPECT_DOUBLE_EQ(fixed.Match(query, reference), 0.4);
  SilentMatcher silent;
  // Exactly 0 shows that the base clears both scores before it calls the override.
  EXPECT_EQ(silent.Match(query, reference), 0.0);

  for (unsigned entityType : {0u, 0x10000u, 0x20000u, 0xFFFFFFFFu}) {
    MatchCriteria criteria;
    // Start away from the defaults, so the checks below prove that every weight gets overwritten.
    criteria.SetComponentWeights(10, 33, 32, 25);
    criteria.SetStrategyWeights(60, 40);
    MatchCriteria changed = criteria;
    silent.SetMatchCriteria(changed);
    silent.GetDefaultMatchCriteria(criteria, entityType);
    for (double weight : {criteria.componentWeight1, criteria.componentWeight2,
                          criteria.componentWeight3, criteria.componentWeight4}) {
      EXPECT_DOUBLE_EQ(weight, 1.0);
    }
    EXPECT_DOUBLE_EQ(criteria.strategyWeight1, 0.5);
    EXPECT_DOUBLE_EQ(criteria.strategyWeight2, 0.5);
    MatchCriteria current = changed;
    silent.GetMatchCriteria(current);
    // current went in with 3.3 here and comes back as 1.0: the base hands out the defaults, not
    // the criteria set above.
    EXPECT_DOUBLE_EQ(current.componentWeight2, 1.0);
  }
}

// Returns the assertion text, or an empty string if construction succeeds. An accepted combination
// is destroyed at the end of the try block; a refused one never runs its own destructor, so the
// members must be freed during construction. Either way the counter is final on return.
std::string ConstructionFailure(std::vector<float> weights, size_t matchers, int* deleted) {
  std::vector<NameMatcherImpl*> members;
  for (size_t i = 0; i < matchers; ++i) members.push_back(new FixedMatcher(1, 1, deleted));
  try {
    LinearCombinationOfNameMatchers combination(members, weights);
  } catch (const InternalException& e) {
    return e.what();
  }
  return "";
}

TEST(LinearCombination, WeightChecksAndOwnership) {
  struct Case {
    std::vector<float> weights;
    size_t matchers;
    const char* failure; // the assertion's expression, or null
  };
  // The weights must match the matchers in number and add up to 1, within float rounding: 0.3 +
  // 0.3 = 0.6 fails, and so does an empty list, whose sum is 0.
  const Case cases[] = {
      {{0.5f, 0.5f}, 2, nullptr},
      {{0.1f, 0.2f, 0.7f}, 3, nullptr},
      {{1.0f}, 1, nullptr},
      {{0.3f, 0.3f},
       2,
       "nm_linear_combination line 40: AlmostEqual2sComplement(total_weight, 1.0)"},
      {{}, 0, "nm_linear_combination line 40: AlmostEqual2sComplement(total_weight, 1.0)"},
      {{0.5f, 0.5f}, 3, "nm_linear_combination line 34: matchers_size == weights.size()"},
      {{1.0f}, 0, "nm_linear_combination line 34: matchers_size == weights.size()"},
  };
  for (const Case& c : cases) {
    int deleted = 0;
    const std::string failure = ConstructionFailure(c.weights, c.matchers, &deleted);
    if (c.failure == nullptr) {
      EXPECT_EQ(failure, "") << c.weights.size();
    } else {
      EXPECT_NE(failure.find(c.failure), std::string::npos) << failure;
    }
    // Accepted or not, every matcher handed over is freed exactly once.
    EXPECT_EQ(deleted, static_cast<int>(c.matchers));
  }
}

TEST(LinearCombination, MixesDirectionalScores) {
  NameImpl query;
  NameImpl reference;
  // Each direction is mixed on its own: query 0.5 * 0.8 + 0.5 * 0.2 = 0.5, reference 0.5 * 0.4 +
  // 0.5 * 1.0 = 0.7.
  LinearCombinationOfNameMatchers pair({new FixedMatcher(0.8, 0.4), new FixedMatcher(0.2, 1.0)},
                                       {0.5f, 0.5f});
  double q = -1;
  double r = -1;
  pair.Match(query, reference, q, r);
  EXPECT_DOUBLE_EQ(q, 0.5);
  EXPECT_DOUBLE_EQ(r, 0.7);
  EXPECT_DOUBLE_EQ(pair.Match(query, reference), 0.6);

  LinearCombinationOfNameMatchers single({new FixedMatcher(0.3, 0.9)}, {1.0f});
  single.Match(query, reference, q, r);
  EXPECT_DOUBLE_EQ(q, 0.3);
  EXPECT_DOUBLE_EQ(r, 0.9);

  // A member that writes nothing adds nothing; the outputs start at 0.
  LinearCombinationOfNameMatchers quiet({new SilentMatcher(), new FixedMatcher(1, 1)},
                                        {0.25f, 0.75f});
  // Had the outputs not been reset, the 5 would show up in the sums. The silent member's share is
  // not handed to the other, so the result is 0.75 * 1 and not 1.
  q = r = 5;
  quiet.Match(query, reference, q, r);
  EXPECT_DOUBLE_EQ(q, 0.75);
  EXPECT_DOUBLE_EQ(r, 0.75);
  MatchCriteria criteria;
  quiet.GetDefaultMatchCriteria(criteria, 0x10000);
  EXPECT_DOUBLE_EQ(criteria.strategyWeight1, 0.5);
}

TEST(UIStrings, TextsOfEveryValue) {
  // In these tables the index is the value looked up, and null marks a value without a text. The
  // last entry is the first value past the named ones.
  const std::vector<const char*> nameAttributes = {
      nullptr, "arabic_ism_nasab", "arabic_laqab", "arabic_kunya", "arabic_urf", "primary",
      "alias", "maiden",           nullptr};
  const std::vector<const char*> componentTypes = {
      "unknown", "surname", "first_given", "given", "honorific", "arabic_modifier", nullptr};
  const std::vector<const char*> componentAttributes = {nullptr,
                                                        "arabic_al",
                                                        "arabic_allah",
                                                        "arabic_nisba",
                                                        "arabic_nisba_geo",
                                                        "arabic_nisba_madhab",
                                                        "arabic_servant",
                                                        "abbreviation",
                                                        "arabic_kunya_tag",
                                                        "arabic_nisba_tag",
                                                        "arabic_alddin",
                                                        "hyphen_after",
                                                        "persian_nejad",
                                                        "persian_zadeh",
                                                        "persian_tabar",
                                                        nullptr};
  auto check = [](const std::vector<const char*>& expected, const char* (*lookup)(unsigned)) {
    for (unsigned v = 0; v < expected.size(); ++v) {
      if (expected[v] == nullptr) {
        EXPECT_EQ(lookup(v), nullptr) << v;
      } else {
        EXPECT_STREQ(lookup(v), expected[v]) << v;
      }
    }
    // A value far outside the table must give null too, not a read beyond its end.
    EXPECT_EQ(lookup(0xFFFFFFFFu), nullptr);
  };
  check(nameAttributes, &UIStrings::name_attribute);
  check(componentTypes, &UIStrings::name_component_type);
  check(componentAttributes, &UIStrings::name_component_attribute);
  EXPECT_STREQ(UIStrings::entity_type(0x10000), "PERSON");
  // Unlike the lookups above, this value yields a text and not null.
  EXPECT_STREQ(UIStrings::entity_type(0x7FFF0000), "NONE");
}

} // namespace
