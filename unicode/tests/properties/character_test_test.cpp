// Compound character tests.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "character_test.h"

namespace {

// Accepts code points below a limit and records what it was asked.
class Below : public CharacterTest {
 public:
  // The caller keeps ownership of asked, which must outlive this object and its copies.
  Below(unsigned limit, std::vector<unsigned>* asked) : limit_(limit), asked_(asked) {}
  // The copy shares asked_, so a clone held by a compound test still records into the vector that
  // the test case looks at.
  CharacterTest* Clone() const override { return new Below(*this); }
  bool Test(unsigned c) const override {
    asked_->push_back(c);
    return c < limit_;
  }

 private:
  unsigned limit_;
  std::vector<unsigned>* asked_;
};

// Leaves Clone as the base class has it, which is what the Or constructor below is expected to
// refuse.
class NotCloneable : public CharacterTest {
 public:
  bool Test(unsigned) const override { return true; }
};

} // namespace

TEST(CompoundCharacterTest, ShortCircuitsAndClones) {
  std::vector<unsigned> first, second;
  Below a(10, &first), b(5, &second);
  AndCharacterTest both(&a, &b);
  OrCharacterTest either(&a, &b);
  // With limits 10 and 5, the value 7 passes a and fails b: And has to ask both, while Or is
  // settled by a.
  struct Case {
    unsigned c;
    bool andResult, orResult, andAsksSecond, orAsksSecond;
  } cases[] = {
      {3, true, true, true, false}, {7, false, true, true, false}, {12, false, false, false, true}};
  for (const Case& t : cases) {
    // Emptied before the call, so a non-empty vector afterwards means b was asked during this
    // call.
    second.clear();
    EXPECT_EQ(both.Test(t.c), t.andResult) << t.c;
    EXPECT_EQ(!second.empty(), t.andAsksSecond) << t.c;
    second.clear();
    EXPECT_EQ(either.Test(t.c), t.orResult) << t.c;
    EXPECT_EQ(!second.empty(), t.orAsksSecond) << t.c;
  }
  std::unique_ptr<CharacterTest> copy(both.Clone());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->Test(3));
  EXPECT_FALSE(copy->Test(7));
  std::unique_ptr<CharacterTest> orCopy(either.Clone());
  EXPECT_TRUE(orCopy->Test(7));
}

TEST(CompoundCharacterTest, RefusesMissingOrUncopyableParts) {
  std::vector<unsigned> asked;
  Below a(10, &asked);
  NotCloneable n;
  EXPECT_THROW(AndCharacterTest(&a, nullptr), std::invalid_argument);
  EXPECT_THROW(OrCharacterTest(&a, &n), std::invalid_argument);
}
