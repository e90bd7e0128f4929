// Predicates on code points, and the compound tests that join two of them.
#ifndef CHARACTER_TEST_H
#define CHARACTER_TEST_H

#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT CharacterTest {
 public:
  // Holders that need their own copy call Clone; the base gives null.
  virtual CharacterTest* Clone() const;
  virtual ~CharacterTest();
  virtual bool Test(unsigned int codepoint) const = 0;
};

// Owns clones of its two tests; the caller keeps the originals.
class QD_UNICODE_EXPORT CompoundCharacterTest : public CharacterTest {
 public:
  // Both tests must be given.
  CompoundCharacterTest(const CharacterTest* a, const CharacterTest* b);
  CompoundCharacterTest(const CompoundCharacterTest& other);
  CompoundCharacterTest& operator=(const CompoundCharacterTest&) = delete;
  ~CompoundCharacterTest() override;

 protected:
  const CharacterTest* LHS() const { return first_; }
  const CharacterTest* RHS() const { return second_; }

 private:
  CharacterTest* first_;
  CharacterTest* second_;
};

// The second test is asked only about code points the first accepts.
class QD_UNICODE_EXPORT AndCharacterTest : public CompoundCharacterTest {
 public:
  AndCharacterTest(const CharacterTest* a, const CharacterTest* b);
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

// The second test is asked only about code points the first rejects.
class QD_UNICODE_EXPORT OrCharacterTest : public CompoundCharacterTest {
 public:
  OrCharacterTest(const CharacterTest* a, const CharacterTest* b);
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

#endif
