// Observation classes and the alphabet's lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hmm_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using kyttest::LoadedModel;
using kyttest::U16;

// A one-cloud model over the given plain observations and classes.
qdtest::HmmModelDef ClassModel(std::vector<std::string> observations,
                               std::vector<std::string> expressions) {
  // One cloud of three states, with the classes named C0, C1 and so on in the order given. Only
  // the observations and classes differ between the tests.
  qdtest::HmmModelDef def;
  def.topologies = {{{0, 1}, {1, 2}}};
  def.clouds = {{"x", 0, ""}};
  def.observations = std::move(observations);
  for (size_t i = 0; i < expressions.size(); ++i)
    def.classes.push_back({"C" + std::to_string(i), expressions[i]});
  def.names = {{{2}, {}}};
  return def;
}

// Splits by bytes, so it suits ASCII text only.
std::vector<std::string> Letters(const std::string& s) {
  std::vector<std::string> out;
  for (char c : s) out.emplace_back(1, c);
  return out;
}

// A class without a group puts its symbol in front of each match, while a group is replaced by the
// symbol. The scan resumes on the remainder as if it were a new text, so "^a" matches twice in
// "aab". An empty match ends it: "a*" marks "aa", then matches nothing before "b" and stops.
TEST(HmmTransformObsStr, MarksOrReplacesEveryMatch) {
  struct Case {
    const char* name;
    std::string observations;
    std::vector<std::string> classes;
    std::u16string text;
    std::u16string expected; // '1', '2': the first and second class symbol
  } cases[] = {
      {"marked in front", "philp", {"ph"}, u"philip", u"1philip"},
      {"replaced", "philp", {"(ph)"}, u"philip", u"1ilip"},
      {"every match", "abX", {"X"}, u"aXbX", u"a1Xb1X"},
      {"replaced every match", "abX", {"(X)"}, u"aXbXX", u"a1b11"},
      {"anchored: the start of every remainder", "ab", {"^a"}, u"aab", u"1a1ab"},
      {"no match", "abX", {"X"}, u"abba", u"abba"},
      {"empty text", "abX", {"X"}, u"", u""},
      {"classes in order, the second sees the first's symbols", "ab", {"a", "b"}, u"ab", u"1a2b"},
      {"empty match ends the scan", "ab", {"b*"}, u"aab", u"aab"},
      {"empty match after a match", "ab", {"a*"}, u"aab", u"1aab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qdtest::HmmModelDef def = ClassModel(Letters(c.observations), c.classes);
    LoadedModel loaded(def);
    qd_ustring expected;
    for (char16_t u : c.expected) {
      // The class symbols depend on the observations of the case, so the expected text writes them
      // as digits and they are filled in here.
      expected.push_back(u == u'1' ? def.ClassSymbol(0) : u == u'2' ? def.ClassSymbol(1) : u);
    }
    EXPECT_EQ(loaded.model->transformObsStr(U16(c.text.c_str())), expected);
  }
}

// The space and the z are not observations, yet they pass through unchanged: the transformation
// does not check the text against the alphabet.
TEST(HmmTransformObsStr, WithoutClassesReturnsTheInput) {
  LoadedModel loaded(ClassModel(Letters("ab"), {}));
  EXPECT_EQ(loaded.model->transformObsStr(U16(u"abba zz")), U16(u"abba zz"));
}

TEST(HmmAlphabet, RangesAndMisses) {
  // Observations m, c, x: the index array spans c..x.
  LoadedModel loaded(ClassModel(Letters("mcx"), {}));
  // 'b' and 'y' lie just outside the array, 'd' lies inside it but has no observation, and 0 and
  // 0xFFFF are the extremes of a code unit. All five must fail alike.
  const auto& a = loaded.model->getAlphabet();
  struct Case {
    unsigned short unit;
    bool in;
  } cases[] = {{'c', true},  {'m', true},  {'x', true}, {'b', false},
               {'y', false}, {'d', false}, {0, false},  {0xFFFF, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(a.isInObservationAlphabet(c.unit), c.in) << c.unit;
    if (c.in) {
      // Index and symbol must be inverse to each other.
      EXPECT_EQ(a.getObservationSymbol(a.getObservationIndex(c.unit)), c.unit);
    } else {
      try {
        a.getObservationIndex(c.unit);
        ADD_FAILURE() << c.unit;
      } catch (const qd::kyt::HMMException& e) {
        EXPECT_STREQ(e.message, "No observation found for utf16");
      }
    }
  }
  // Indices follow the order of the list, m, c, x, not that of the code units: 'm' comes first
  // although 'c' is smaller.
  EXPECT_EQ(loaded.model->getObservation('m'), 0u);
  EXPECT_EQ(loaded.model->getObservation('x'), 2u);
}

TEST(HmmAlphabet, CloudSymbolsMatchWhole) {
  qdtest::HmmModelDef def = kyttest::TwoCloudModel();
  LoadedModel loaded(def);
  const auto& m = *loaded.model;
  EXPECT_EQ(m.getAlphabet().getCloudIndex(U16(u"sh")), 1u);
  // "s" is only the beginning of "sh", and "shh" runs past it; neither may match.
  for (const char16_t* missing : {u"s", u"shh", u"", u"K"}) {
    try {
      m.getCloud(U16(missing));
      ADD_FAILURE() << "found";
    } catch (const qd::kyt::HMMException& e) {
      // Narrowing each unit to a byte gives valid UTF-8 only because these symbols are ASCII.
      std::string utf8(missing, missing + std::char_traits<char16_t>::length(missing));
      EXPECT_EQ(std::string(e.message), "No cloud found for symbol " + utf8);
    }
  }
}

// The second 'a' overwrites the index of the first, 0, with 2. Both positions still count, hence
// three symbols.
TEST(HmmAlphabet, RepeatedObservationMapsToItsLastPosition) {
  LoadedModel loaded(ClassModel(Letters("aba"), {}));
  EXPECT_EQ(loaded.model->getObservation('a'), 2u);
  EXPECT_EQ(loaded.model->getAlphabet().numObsSymbols(), 3u);
}

} // namespace
