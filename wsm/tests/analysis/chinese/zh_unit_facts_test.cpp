// The table of unit facts that the lattice reads against the character
// properties it stands for, on every unit of the plane.
#include "analysis/chinese/zh_unit_facts.h"

#include <gtest/gtest.h>

namespace {

using qd::wsm::internal::ZhUnitFacts;

TEST(ZhUnitFacts, TableSaysWhatThePropertiesSay) {
  const ZhUnitFacts& facts = ZhUnitFacts::Get();
  unsigned han = 0, punctuationOrSymbol = 0;
  for (uint32_t i = 0; i < 0x10000; ++i) {
    const auto u = static_cast<unsigned short>(i);
    ASSERT_EQ(facts.Script(u), ZhUnitFacts::ScriptByProperties(u)) << std::hex << i;
    ASSERT_EQ(facts.Category(u), ZhUnitFacts::CategoryByProperties(u)) << std::hex << i;
    ASSERT_EQ(facts.PunctuationOrSymbol(u), ZhUnitFacts::PunctuationOrSymbolByProperties(u))
        << std::hex << i;
    han += facts.Script(u) == qd_xss_Han;
    punctuationOrSymbol += facts.PunctuationOrSymbol(u);
  }
  // Not a table of zeros: the unified ideographs alone are over 20,000.
  EXPECT_GT(han, 20000u);
  EXPECT_GT(punctuationOrSymbol, 1000u);
  EXPECT_EQ(facts.Script(0x4E2D), qd_xss_Han);
  EXPECT_EQ(facts.Script(u'a'), qd_xss_Latin);
  EXPECT_TRUE(facts.PunctuationOrSymbol(0xFF0C));
}

} // namespace
