// Random documents through a context: the token iterator, the named-entity
// iterator and the entity copy give exactly what the document model says,
// for every combination of the iterators' options, and documents that break
// the notices' invariants end the entity walk where the model says, with
// the error logged, and never read outside a notice.
#include "../framework/log_capture.h"
#include "framework/context_imp.h"
#include "model_context.h"
#include "qd_blackboard.h"
#include "qd_vxp_ne_iterator.h"
#include "qd_zub_utils.h"
#include "record_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace itertest;

std::string WalkContextEntities(QD_VXP_Context& context, bool consistent,
                                std::vector<std::string>& log) {
  LogCapture capture;
  QD_VXP_NE_Iterator_Factory* factory = QD_VXP_NE_Iterator_Factory::Create();
  factory->SetConsistentType(consistent);
  QD_VXP_NE_Iterator* iterator = factory->CreateIterator(&context);
  factory->Destroy(); // the iterator outlives its factory
  std::string out = WalkEntities(*iterator);
  iterator->Destroy();
  log = capture.On(QD_Log::kErrorChannel);
  return out;
}

void CheckErrors(const std::vector<std::string>& logged, const std::vector<std::string>& expected) {
  ASSERT_EQ(logged.size(), expected.size());
  for (size_t i = 0; i < logged.size(); ++i) {
    EXPECT_EQ(logged[i].compare(0, expected[i].size(), expected[i]), 0)
        << logged[i] << " does not begin with " << expected[i];
  }
}

// The entity copy for a range of capacities, with the array's untouched
// elements checked to stay as they were.
void CheckNebs(QD_Blackboard& blackboard, const Document& d) {
  const NebsExpectation count = ExpectedNebs(d, 0, false);
  EXPECT_EQ(qd::zub::qd_zub_utils::x_get_nebs(&blackboard, nullptr, 0), count.result);
  EXPECT_EQ(qd::zub::qd_zub_utils::x_get_nebs(&blackboard, nullptr, 7), count.result);
  for (unsigned capacity = 1; capacity <= d.entities.size() + 1; ++capacity) {
    SCOPED_TRACE("capacity " + std::to_string(capacity));
    const NebsExpectation x = ExpectedNebs(d, capacity, true);
    std::vector<qd::zub::NebsElem> array(capacity);
    std::memset(array.data(), 0xA5, array.size() * sizeof array[0]);
    LogCapture capture;
    EXPECT_EQ(qd::zub::qd_zub_utils::x_get_nebs(&blackboard, array.data(), capacity), x.result);
    EXPECT_EQ(capture.On(QD_Log::kWarningChannel).size(), x.warns ? 1u : 0u);
    for (unsigned i = 0; i < capacity; ++i) {
      const qd::zub::NebsElem& e = array[i];
      const std::array<uint32_t, 5> got = {e.start, e.end, e.type, e.source, e.length};
      const std::array<uint32_t, 5> untouched = {0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5, 0xA5A5A5A5,
                                                 0xA5A5A5A5};
      EXPECT_EQ(got, i < x.filled.size() ? x.filled[i] : untouched) << "element " << i;
    }
  }
}

void RunDocuments(unsigned seed, unsigned count, bool damaged) {
  std::mt19937 random(seed);
  for (unsigned round = 0; round < count; ++round) {
    SCOPED_TRACE("seed " + std::to_string(seed) + " document " + std::to_string(round));
    const Document d = RandomDocument(random, damaged);
    ContextPtr context = NewContext();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(Process(*context, d));
    for (bool compounds : {false, true}) {
      for (bool readings : {false, true}) {
        const TokenWalk walk{compounds, readings};
        ASSERT_EQ(WalkTokens(*context, walk), ExpectedTokens(d, walk))
            << "compounds " << compounds << " readings " << readings;
      }
    }
    for (bool consistent : {false, true}) {
      const EntityExpectation x = ExpectedEntities(d, consistent);
      std::vector<std::string> log;
      ASSERT_EQ(WalkContextEntities(*context, consistent, log), x.records)
          << "consistent " << consistent;
      CheckErrors(log, x.errors);
    }
    // The processors' view: the same notices on the context's blackboard.
    CheckNebs(dynamic_cast<QD_VXP_ContextImp&>(*context).Blackboard(), d);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Documents that keep every invariant.
TEST(RandomDocuments, IteratorsGiveTheModelsRecords) {
  for (unsigned seed : {1u, 2u, 3u}) {
    RunDocuments(seed, 100, false);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Documents with spans past the tokens or the raw text, chain identifiers
// past the entities, shorter source, normalised-text and chain notices,
// token lists and offsets shorter than a span, inverted offsets.
TEST(RandomDocuments, BrokenInvariantsEndTheWalkWithAnError) {
  for (unsigned seed : {11u, 12u, 13u}) {
    RunDocuments(seed, 100, true);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The models cover the cases the checks above stand on (a change to the
// generator that lost them would make those tests say less).
TEST(RandomDocuments, TheGeneratorReachesEveryCase) {
  std::mt19937 random(11);
  unsigned broken_walks = 0, consistent_differs = 0, chains = 0, nebs_filled = 0, nebs_refused = 0;
  unsigned alternatives = 0;
  for (unsigned round = 0; round < 100; ++round) {
    const Document d = RandomDocument(random, true);
    const EntityExpectation plain = ExpectedEntities(d, false);
    for (const std::string& e : plain.errors) broken_walks += e.rfind("Named entity", 0) == 0;
    consistent_differs += plain.records != ExpectedEntities(d, true).records;
    chains += d.uints.count(43) != 0 && !d.uints.at(43).empty();
    const NebsExpectation nebs = ExpectedNebs(d, 5, true);
    nebs_filled += !nebs.filled.empty();
    nebs_refused += nebs.filled.empty() && d.has_entities && d.has_offsets && !d.entities.empty();
    alternatives += d.sparse.count(47) != 0;
  }
  EXPECT_GT(broken_walks, 10u);
  EXPECT_GT(consistent_differs, 5u);
  EXPECT_GT(chains, 20u);
  EXPECT_GT(nebs_filled, 10u);
  EXPECT_GT(nebs_refused, 5u);
  EXPECT_GT(alternatives, 20u);
}

} // namespace
