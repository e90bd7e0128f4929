// A written model loads and answers from its tables; the name trees hold
// the factors and best-forward arrays that the decoder reads.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "hmm_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using kyttest::LoadedModel;
using kyttest::TwoCloudModel;
using kyttest::U16;
using qd::kyt::hmm::HMMCloud;
using qd::kyt::hmm::HMMCloudSingleton;

// The start and end clouds have no rows in the written model, yet they must answer like ordinary
// clouds: two states, a certain step from 0 to 1 and no emissions.
TEST(HmmQueries, SpecialCloudsAnswerWithoutTables) {
  LoadedModel loaded(TwoCloudModel());
  const auto& m = *loaded.model;
  const HMMCloud start = m.getCloudByIndex(HMMCloudSingleton::START_CLOUD_INDEX);
  const HMMCloud end = m.getCloudByIndex(HMMCloudSingleton::END_CLOUD_INDEX);
  EXPECT_EQ(start, HMMCloudSingleton::GetTheSingleton()->getStartCloud());
  EXPECT_EQ(start.numStates, 2u);
  EXPECT_EQ(end.globalIndex, 1u);
  EXPECT_EQ(start.topology, end.topology); // one shared two-state topology
  EXPECT_EQ(start.firstState->successors, std::vector<size_t>{1});
  EXPECT_EQ(start.lastState->predecessors, std::vector<size_t>{0});
  EXPECT_EQ(m.getTransProb(start, 0, 1), 1.0);
  EXPECT_EQ(m.getTransProb(start, 1, 0), 0.0);
  EXPECT_EQ(m.getTransProb(end, 0, 1), 1.0);
  EXPECT_EQ(m.getTransProb(end, 0, 0), 0.0);
  // Runs up to the model's largest state count, here 4, so states 2 and 3, which these clouds do
  // not have, must also read as 0.
  for (size_t s = 0; s < m.getMaxStates(); ++s)
    for (size_t o = 0; o < m.getAlphabet().numObsSymbols(); ++o) {
      EXPECT_EQ(m.getObsProb(end, s, o), 0.0);
      EXPECT_EQ(m.getObsProb(start, s, o), 0.0);
    }
}

TEST(HmmQueries, ModelCloudsAndTables) {
  const qdtest::HmmModelDef def = TwoCloudModel();
  LoadedModel loaded(def);
  const auto& m = *loaded.model;
  ASSERT_EQ(m.numModelClouds(), 2u);
  EXPECT_EQ(m.getMaxStates(), 4u);
  const HMMCloud k = m.getCloudByIndex(2);
  EXPECT_EQ(k, m.getCloud(U16(u"k")));
  EXPECT_EQ(k.numStates, 3u);
  EXPECT_EQ(k.lastState->number, 2u);
  const HMMCloud sh = m.getCloud(U16(u"sh"));
  EXPECT_EQ(sh.globalIndex, 3u);
  EXPECT_EQ(sh.firstState->successors, (std::vector<size_t>{1, 3}));
  EXPECT_EQ(sh.lastState->predecessors, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(m.getCloudDisplay()[0], U16(u"K"));
  EXPECT_EQ(m.getCloudDisplay()[1], U16(u"sh"));

  // Every cell is the written value or, when absent, 0.
  const std::vector<uint16_t> symbols = def.ObservationSymbols();
  // Covers both model clouds over the full square of states, including state 3 of "k", which has
  // only states 0 to 2; such cells must read as 0, not as a neighbouring cloud's data.
  for (size_t g = 2; g < 4; ++g) {
    const HMMCloud c = m.getCloudByIndex(g);
    for (size_t i = 0; i < m.getMaxStates(); ++i) {
      for (size_t j = 0; j < m.getMaxStates(); ++j) {
        auto it = def.transitions.find({g, i, j});
        EXPECT_EQ(m.getTransProb(c, i, j), it == def.transitions.end() ? 0.0 : it->second)
            << g << " " << i << " " << j;
      }
      for (size_t o = 0; o < symbols.size(); ++o) {
        auto it = def.emissions.find({g, i, symbols[o]});
        // The definition keys emissions by symbol value while the model is asked by index, so
        // symbols[o] translates between the two.
        EXPECT_EQ(m.getObsProb(c, i, o), it == def.emissions.end() ? 0.0 : it->second);
      }
    }
  }
  // Keyed by the symbol's value, stored by its index: 'a' is index 1.
  EXPECT_EQ(m.getObservation('a'), 1u);
  EXPECT_EQ(m.getObsProb(k, 1, 1), 0.5);
  EXPECT_EQ(m.getObsProb(k, 1, 0), 0.125);
  // Paths by global index, the special clouds included.
  const HMMCloud start = m.getCloudByIndex(0), end = m.getCloudByIndex(1);
  EXPECT_EQ(m.getPath(start, k), 0.6);
  EXPECT_EQ(m.getPath(k, end), 0.3);
  EXPECT_EQ(m.getPath(sh, end), 0.2);
  // Paths are directed: "k" to "sh" is written as 0.05, and the reverse, which is not in the
  // definition, must be 0.
  EXPECT_EQ(m.getPath(k, sh), 0.05);
  EXPECT_EQ(m.getPath(sh, k), 0.0);
  EXPECT_EQ(m.getPath(end, start), 0.0);
  // Beyond the last cloud (a name-tree letter of another model).
  EXPECT_THROW(m.getCloudByIndex(4), qd::kyt::HMMException);
  // The largest size_t, which a range check that first adds to the index would wrap into the valid
  // range. A key letter just below '0' gives this value when turned into an index.
  EXPECT_THROW(m.getCloudByIndex(size_t{0} - 1), qd::kyt::HMMException);
}

// Looks up name-tree prefixes and expects the factor stored at that prefix alone, not the product
// along the way: "023" gives 0.25, not 0.5 * 0.25.
TEST(HmmQueries, NameTreeFactorsAndLetters) {
  LoadedModel loaded(TwoCloudModel());
  const auto& m = *loaded.model;
  ASSERT_NE(m.getNameTree(), nullptr);
  ASSERT_NE(m.getForwardTree(), nullptr);
  EXPECT_EQ(m.getNameListBase(), "names_LE");
  // "02" is shared by the names "k" and "k sh", which both give it 0.5. The keys not found are one
  // that no name begins with, one lacking the leading "0" and the empty key.
  struct Case {
    const char16_t* key;
    bool found;
    double factor;
  } cases[] = {{u"0", true, 1.0},    {u"02", true, 0.5},   {u"021", true, 0.9},
               {u"0321", true, 0.8}, {u"023", true, 0.25}, {u"03", true, 0.4},
               {u"022", false, 0},   {u"2", false, 0},     {u"", false, 0}};
  for (const Case& c : cases) {
    const qd_ustring key = U16(c.key);
    double factor = -1;
    EXPECT_EQ(m.getNameFactor(key.data(), key.size(), factor), c.found) << c.key[0];
    if (c.found) {
      EXPECT_EQ(factor, c.factor);
    }
  }
  // The letters after "0" through the engine's own walk.
  const rook7_context* context = m.nameTreeContext();
  ASSERT_NE(context, nullptr);
  // The iterator carries the position between calls: begin sets it up, searching "0" moves it one
  // letter down, and next_letters then lists what can follow. Names start with cloud 2 or 3, hence
  // "23".
  rook7_iterator it;
  context->begin(context, &it);
  const unsigned short zero = '0';
  rook7_match match[1];
  context->search(context, &zero, 1, nullptr, &it, match, nullptr, 0);
  uint16_t count = 0;
  const unsigned short* letters = context->next_letters(&it, &count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(qd_ustring(letters, count), U16(u"23"));
}

// The best-forward arrays equal what a walk of the name tree and the
// loaded tables gives for the decoder's next step: leave the current
// cloud, enter a next one (or skip through it) and emit o.
double ExpectedForward(const qd::kyt::hmm::HMM& m, const qd_ustring& prefix, size_t o,
                       const std::vector<qd_ustring>& keys) {
  // Stays 0 when no key extends the prefix. For TwoCloudModel, prefix "0" and 'a', entering "k"
  // gives 0.5 * 1.0 * 0.5 = 0.25, while skipping "sh" into "k" gives 0.4 * 0.1 * (0.6 * 1.0 * 0.5)
  // = 0.012, so the result is 0.25.
  double best = 0;
  for (const qd_ustring& key : keys) {
    // Selects the direct children of the prefix. The same key may occur several times in the list,
    // which a maximum does not mind.
    if (key.size() != prefix.size() + 1 || key.compare(0, prefix.size(), prefix) != 0) continue;
    // The end letter closes a name and emits nothing.
    if (key.back() == '1') continue;
    double factor = 0;
    EXPECT_TRUE(m.getNameFactor(key.data(), key.size(), factor));
    const HMMCloud c = m.getCloudByIndex(key.back() - '0');
    // A successor equal to the exit means the cloud is skipped, so the unit must come from a cloud
    // further down. The recursion ends because the prefix grows by one letter each time.
    for (size_t v : c.firstState->successors) {
      const double t = m.getTransProb(c, 0, v);
      const double e =
          v == c.numStates - 1 ? ExpectedForward(m, key, o, keys) : m.getObsProb(c, v, o);
      best = std::max(best, factor * t * e);
    }
  }
  return best;
}

// Compares the stored arrays with ExpectedForward on six random models of 3 to 5 clouds and 2 to 4
// states, for the prefixes of their names.
TEST(HmmQueries, BestForwardArraysMatchTheModel) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    qdtest::RandomHmmOptions options;
    options.seed = seed;
    options.clouds = 3 + seed % 3;
    options.states = 2 + seed % 3;
    options.names = 12;
    qdtest::HmmModelDef def = qdtest::RandomHmmModel(options);
    // Skips through a cloud: the first cloud may go from entry to exit.
    if (options.states > 2) {
      // The arc is needed in the topology, which gives the successors, and in the transitions,
      // which give its probability. With two states, state 1 is already the exit, so nothing is
      // added.
      def.topologies[0][0].push_back(options.states - 1);
      def.transitions[{2, 0, options.states - 1}] = 0.3;
    }
    LoadedModel loaded(def);
    const auto& m = *loaded.model;
    std::vector<qd_ustring> keys;
    for (const qdtest::HmmNameDef& name : def.names) {
      const std::u16string key = qdtest::HmmNameKey(name.clouds);
      // Collects the prefixes of a key from "0" up to the whole: "021" adds "0", "02" and "021".
      for (size_t n = 1; n <= key.size(); ++n) keys.emplace_back(key.begin(), key.begin() + n);
    }
    for (const qd_ustring& prefix : keys) {
      if (prefix.back() == '1') continue;
      for (size_t o = 0; o < m.getAlphabet().numObsSymbols(); ++o) {
        // Allows a few units in the last place, since the two sides may multiply in a different
        // order.
        EXPECT_DOUBLE_EQ(m.getForwardEstimate(prefix, o), ExpectedForward(m, prefix, o, keys))
            << "seed " << seed << " prefix length " << prefix.size() << " o " << o;
      }
    }
    // The empty prefix is answered with 0, whereas a symbol index one past the last is an error.
    EXPECT_EQ(m.getForwardEstimate(qd_ustring(), 0), 0.0);
    EXPECT_THROW(m.getForwardEstimate(U16(u"0"), m.getAlphabet().numObsSymbols()),
                 qd::kyt::HMMException);
  }
}

} // namespace
