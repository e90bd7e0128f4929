// Predicates on code points: tests by general category, East Asian width,
// script, bidirectional class, line-break class and binary property, each a
// set that can be joined, intersected and complemented; the compound tests
// that join two tests; and the library's predefined tests (the category
// groups, the C character classes, kana, and derived core properties).
//
//   CharacterCategoryTest letters = AnyLetter | kCategoryNd;
//   if (letters(c)) ...
#ifndef QD_UNICODE_CHARACTER_TEST_H
#define QD_UNICODE_CHARACTER_TEST_H

#include <cstdint>

#include "qd_unicode_export.h"
#include "unicode_character.h"

class QD_UNICODE_EXPORT CharacterTest {
 public:
  // Holders that need their own copy call Clone; the base gives null.
  virtual CharacterTest* Clone() const;
  virtual ~CharacterTest();
  virtual bool Test(unsigned int codepoint) const = 0;

  bool operator()(unsigned int codepoint) const { return Test(codepoint); }
};

// The set algebra of the tests over one enumeration: Derived is the test,
// Value the enumeration, Count its number of values. Value v is a member
// when bit v of the set is 1.
template <class Derived, class Value, class Bits, unsigned Count>
class CharacterSetTest : public CharacterTest {
 public:
  // The empty set; the singleton {v} (a value converts to its test).
  CharacterSetTest() = default;
  CharacterSetTest(Value v) : bits_(Bit(v)) {} // NOLINT(google-explicit-constructor)

  bool Contains(Value v) const { return (bits_ & Bit(v)) != 0; }
  Bits Members() const { return bits_; }

  Derived& operator=(Value v) {
    bits_ = Bit(v);
    return self();
  }
  bool operator==(const Derived& other) const { return bits_ == other.bits_; }
  bool operator!=(const Derived& other) const { return bits_ != other.bits_; }
  Derived operator|(const Derived& other) const { return Make(bits_ | other.bits_); }
  Derived operator|(Value v) const { return Make(bits_ | Bit(v)); }
  Derived& operator|=(const Derived& other) { return Assign(bits_ | other.bits_); }
  Derived& operator|=(Value v) { return Assign(bits_ | Bit(v)); }
  Derived operator&(const Derived& other) const { return Make(bits_ & other.bits_); }
  // {v} when v is a member, else empty.
  Derived operator&(Value v) const { return Make(bits_ & Bit(v)); }
  Derived& operator&=(const Derived& other) { return Assign(bits_ & other.bits_); }
  Derived& operator&=(Value v) { return Assign(bits_ & Bit(v)); }
  // Within the valid values; higher bits stay clear.
  Derived operator~() const { return Make(~bits_ & kAll); }

  static constexpr Bits kAll = Count >= sizeof(Bits) * 8 ? ~Bits(0) : (Bits(1) << Count) - 1;

 protected:
  static Bits Bit(Value v) {
    const unsigned n = static_cast<unsigned>(v);
    return n < Count ? Bits(1) << n : Bits(0);
  }
  static Derived Make(Bits bits) {
    Derived d;
    static_cast<CharacterSetTest&>(d).bits_ = bits;
    return d;
  }

  Bits bits_ = 0;

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  Derived& Assign(Bits bits) {
    bits_ = bits;
    return self();
  }
};

// By general category (30 values).
class QD_UNICODE_EXPORT CharacterCategoryTest
    : public CharacterSetTest<CharacterCategoryTest, CharacterCategory, std::uint32_t, 30> {
 public:
  using CharacterSetTest::CharacterSetTest;
  using CharacterSetTest::operator=;
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
  // The same as |.
  CharacterCategoryTest operator+(const CharacterCategoryTest& o) const { return *this | o; }
  CharacterCategoryTest operator+(CharacterCategory v) const { return *this | v; }
  CharacterCategoryTest& operator+=(const CharacterCategoryTest& o) { return *this |= o; }
  CharacterCategoryTest& operator+=(CharacterCategory v) { return *this |= v; }
};

// By East Asian width (6 values).
class QD_UNICODE_EXPORT CharacterWidthTest
    : public CharacterSetTest<CharacterWidthTest, CharacterWidth, std::uint8_t, 6> {
 public:
  using CharacterSetTest::CharacterSetTest;
  using CharacterSetTest::operator=;
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
  // The same as |.
  CharacterWidthTest operator+(const CharacterWidthTest& o) const { return *this | o; }
  CharacterWidthTest operator+(CharacterWidth v) const { return *this | v; }
  CharacterWidthTest& operator+=(const CharacterWidthTest& o) { return *this |= o; }
  CharacterWidthTest& operator+=(CharacterWidth v) { return *this |= v; }
};

// By the library's script systems (56 values). A character shared by
// hiragana and katakana (script 55) is also accepted by a set that holds
// either.
class QD_UNICODE_EXPORT CharacterScript
    : public CharacterSetTest<CharacterScript, ScriptSystem, std::uint64_t, 56> {
 public:
  using CharacterSetTest::CharacterSetTest;
  using CharacterSetTest::operator=;
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
  // The same as |.
  CharacterScript operator+(const CharacterScript& o) const { return *this | o; }
  CharacterScript operator+(ScriptSystem v) const { return *this | v; }
  CharacterScript& operator+=(const CharacterScript& o) { return *this |= o; }
  CharacterScript& operator+=(ScriptSystem v) { return *this |= v; }
};

// By bidirectional class (19 values).
class QD_UNICODE_EXPORT BidirectionalCategoryTest
    : public CharacterSetTest<BidirectionalCategoryTest, BidirectionalCategory, std::uint32_t, 19> {
 public:
  using CharacterSetTest::CharacterSetTest;
  using CharacterSetTest::operator=;
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

// By line-break class (31 values).
class QD_UNICODE_EXPORT LineBreakTest
    : public CharacterSetTest<LineBreakTest, LineBreak, std::uint32_t, 31> {
 public:
  using CharacterSetTest::CharacterSetTest;
  using CharacterSetTest::operator=;
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

// Accepts a code point with at least one of the properties (31 values).
class QD_UNICODE_EXPORT ExtendedUnicodePropertyTest
    : public CharacterSetTest<ExtendedUnicodePropertyTest, ExtendedUnicodeProperty, std::uint32_t,
                              31> {
 public:
  using CharacterSetTest::CharacterSetTest;
  using CharacterSetTest::operator=;
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

// Accepts the code points whose mirrored property equals its flag.
class QD_UNICODE_EXPORT MirroredTest : public CharacterTest {
 public:
  MirroredTest() = default;
  MirroredTest(bool mirrored) : mirrored_(mirrored) {} // NOLINT: converts like the sets
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;

  bool Mirrored() const { return mirrored_; }
  bool operator==(const MirroredTest& o) const { return mirrored_ == o.mirrored_; }
  bool operator!=(const MirroredTest& o) const { return mirrored_ != o.mirrored_; }
  MirroredTest operator|(const MirroredTest& o) const { return mirrored_ || o.mirrored_; }
  MirroredTest operator|(bool b) const { return mirrored_ || b; }
  MirroredTest operator&(const MirroredTest& o) const { return mirrored_ && o.mirrored_; }
  MirroredTest operator&(bool b) const { return mirrored_ && b; }
  MirroredTest& operator|=(const MirroredTest& o) { return *this = *this | o; }
  MirroredTest& operator|=(bool b) { return *this = *this | b; }
  MirroredTest& operator&=(const MirroredTest& o) { return *this = *this & o; }
  MirroredTest& operator&=(bool b) { return *this = *this & b; }
  MirroredTest operator~() const { return !mirrored_; }

 private:
  bool mirrored_ = false;
};

// The separators (Zs, Zl, Zp), the space and the controls U+0009-U+000D.
class QD_UNICODE_EXPORT SpaceCharacterTest : public CharacterTest {
 public:
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

// ASCII hexadecimal digits: 0-9, A-F, a-f.
class QD_UNICODE_EXPORT HexadecimalCharacterTest : public CharacterTest {
 public:
  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;
};

// Category, width, script and bidirectional class together: accepts what
// all four accept, asked in that order. A component not given is full.
class QD_UNICODE_EXPORT CharacterProperty : public CharacterTest {
 public:
  // Accepts nothing.
  CharacterProperty() = default;
  CharacterProperty(const CharacterProperty&) = default;
  CharacterProperty& operator=(const CharacterProperty&) = default;
  CharacterProperty(const CharacterCategoryTest& category); // NOLINT
  CharacterProperty(const CharacterWidthTest& width);       // NOLINT
  CharacterProperty(const CharacterScript& script);         // NOLINT
  CharacterProperty(const BidirectionalCategoryTest& bidi); // NOLINT
  CharacterProperty(CharacterCategory category);            // NOLINT
  CharacterProperty(CharacterWidth width);                  // NOLINT
  CharacterProperty(ScriptSystem script);                   // NOLINT
  CharacterProperty(BidirectionalCategory bidi);            // NOLINT

  CharacterTest* Clone() const override;
  bool Test(unsigned int codepoint) const override;

  bool operator==(const CharacterProperty& o) const;
  bool operator!=(const CharacterProperty& o) const { return !(*this == o); }
  CharacterProperty operator|(const CharacterProperty& o) const;
  CharacterProperty operator&(const CharacterProperty& o) const;
  CharacterProperty& operator|=(const CharacterProperty& o) { return *this = *this | o; }
  CharacterProperty& operator&=(const CharacterProperty& o) { return *this = *this & o; }
  CharacterProperty operator~() const;

  const CharacterCategoryTest& Category() const { return category_; }
  const CharacterWidthTest& Width() const { return width_; }
  const CharacterScript& Script() const { return script_; }
  const BidirectionalCategoryTest& Bidirectional() const { return bidi_; }

 private:
  CharacterCategoryTest category_;
  CharacterWidthTest width_;
  CharacterScript script_;
  BidirectionalCategoryTest bidi_;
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

class OrCharacterTest;

// The predefined tests, built when the library is loaded.
extern QD_UNICODE_EXPORT const CharacterProperty& AnyCharacterProperty;
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnyLetter;      // Lu Ll Lt Lm Lo
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnyMark;        // Mn Mc Me
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnyNumber;      // Nd Nl No
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnyPunctuation; // Pc Pd Ps Pe Pi Pf Po
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnySymbol;      // Sm Sc Sk So
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnySeparator;   // Zs Zl Zp
// Every category but Me, Cc, Co and Cn.
extern QD_UNICODE_EXPORT const CharacterCategoryTest& AnyDefinedCharacter;
extern QD_UNICODE_EXPORT const CharacterScript& KanaScript; // Hiragana, Katakana

// The C character classes, by general category; space and xdigit as
// SpaceCharacterTest and HexadecimalCharacterTest.
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_alnum;
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_alpha;
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_cntrl;
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_digit;
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_graph; // Lu through So
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_lower;
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_print; // graph and Zs
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_punct; // marks, punctuation, Sm Sc So
extern QD_UNICODE_EXPORT const SpaceCharacterTest& Ctype_space;
extern QD_UNICODE_EXPORT const CharacterProperty& Ctype_upper;
extern QD_UNICODE_EXPORT const HexadecimalCharacterTest& Ctype_xdigit;

// Derived core properties of Unicode 4.0: a category set or a property.
extern QD_UNICODE_EXPORT const OrCharacterTest& DerivedCore_Math;
extern QD_UNICODE_EXPORT const OrCharacterTest& DerivedCore_Alphabetic;
extern QD_UNICODE_EXPORT const OrCharacterTest& DerivedCore_Lowercase;
extern QD_UNICODE_EXPORT const OrCharacterTest& DerivedCore_Uppercase;
extern QD_UNICODE_EXPORT const OrCharacterTest& DerivedCore_IDStart;
extern QD_UNICODE_EXPORT const OrCharacterTest& DerivedCore_IDContinue;

#endif
