#include "character_test.h"

#include <stdexcept>

namespace {

// A compound test over a missing part, or a part that cannot be copied,
// would answer at random later: refuse it at once.
CharacterTest* clone_of(const CharacterTest* test) {
  if (test == nullptr) throw std::invalid_argument("compound character test without a part");
  CharacterTest* copy = test->Clone();
  if (copy == nullptr)
    throw std::invalid_argument("compound character test over a test that cannot be cloned");
  return copy;
}

} // namespace

CharacterTest* CharacterTest::Clone() const { return nullptr; }
CharacterTest::~CharacterTest() = default;

CompoundCharacterTest::CompoundCharacterTest(const CharacterTest* a, const CharacterTest* b)
    : first_(clone_of(a)), second_(nullptr) {
  try {
    second_ = clone_of(b);
  } catch (...) {
    delete first_;
    throw;
  }
}

CompoundCharacterTest::CompoundCharacterTest(const CompoundCharacterTest& other)
    : CompoundCharacterTest(other.first_, other.second_) {}

CompoundCharacterTest::~CompoundCharacterTest() {
  delete first_;
  delete second_;
}

AndCharacterTest::AndCharacterTest(const CharacterTest* a, const CharacterTest* b)
    : CompoundCharacterTest(a, b) {}

CharacterTest* AndCharacterTest::Clone() const { return new AndCharacterTest(*this); }

bool AndCharacterTest::Test(unsigned int c) const { return LHS()->Test(c) && RHS()->Test(c); }

OrCharacterTest::OrCharacterTest(const CharacterTest* a, const CharacterTest* b)
    : CompoundCharacterTest(a, b) {}

CharacterTest* OrCharacterTest::Clone() const { return new OrCharacterTest(*this); }

bool OrCharacterTest::Test(unsigned int c) const { return LHS()->Test(c) || RHS()->Test(c); }
