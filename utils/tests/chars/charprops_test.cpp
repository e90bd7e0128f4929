// Character tests: the predefined classes against the categories of
// UnicodeData.txt, the set algebra, the kana rule, the combined property and
// the compound tests.
#include "qd_xcharprops.h"

#include "chars/ucd_reference.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Gives the category as the database should see it: a character from a later version, or one
// without a record, reads as Cn. The predicates below can thus treat both as unassigned.
std::string Category(std::uint32_t cp) {
  const ucd::Character* c = ucd::AssignedBy(cp, ucd::kDatabaseAge) ? ucd::Find(cp) : nullptr;
  return c ? c->category : "Cn";
}

// Compares by content, so the names in the set may come from different string literals. An empty
// set matches nothing.
bool In(const std::string& category, std::initializer_list<const char*> set) {
  for (const char* c : set) {
    if (category == c) return true;
  }
  return false;
}

// Each predefined class against its definition over the general category
// of UnicodeData.txt, for every code point.
TEST(CharProps, PredefinedClassesFollowTheCategories) {
  const struct {
    const char* name;
    // Held by reference because the predefined tests are objects of the abstract base's derived
    // types; a row must not copy them.
    const qd_xcharacter_test& test;
    // Takes the code point as well as the category, since a few classes, such as Ctype_space and
    // Ctype_xdigit, cannot be told from the category alone.
    std::function<bool(std::uint32_t, const std::string&)> expected;
  } classes[] = {
      {"AnyCharacterProperty", qd_xAnyCharacterProperty,
       [](std::uint32_t, const std::string&) { return true; }},
      {"AnyLetter", qd_xAnyLetter, [](std::uint32_t, const std::string& c) { return c[0] == 'L'; }},
      {"AnyMark", qd_xAnyMark, [](std::uint32_t, const std::string& c) { return c[0] == 'M'; }},
      {"AnyNumber", qd_xAnyNumber, [](std::uint32_t, const std::string& c) { return c[0] == 'N'; }},
      {"AnyPunctuation", qd_xAnyPunctuation,
       [](std::uint32_t, const std::string& c) { return c[0] == 'P'; }},
      {"AnySymbol", qd_xAnySymbol, [](std::uint32_t, const std::string& c) { return c[0] == 'S'; }},
      {"AnySeparator", qd_xAnySeparator,
       [](std::uint32_t, const std::string& c) { return c[0] == 'Z'; }},
      {"AnyDefinedCharacter", qd_xAnyDefinedCharacter,
       [](std::uint32_t, const std::string& c) {
         // Surrogates (Cs) and format characters (Cf) count as defined, so testing for the letter
         // C would be wrong here. Enclosing marks (Me) are left out although the other marks are
         // in.
         return !In(c, {"Me", "Cc", "Co", "Cn"});
       }},
      {"Ctype_alnum", qd_xCtype_alnum,
       [](std::uint32_t, const std::string& c) { return c[0] == 'L' || c == "Nd"; }},
      {"Ctype_alpha", qd_xCtype_alpha,
       [](std::uint32_t, const std::string& c) { return c[0] == 'L'; }},
      {"Ctype_cntrl", qd_xCtype_cntrl,
       [](std::uint32_t, const std::string& c) { return c == "Cc"; }},
      {"Ctype_digit", qd_xCtype_digit,
       [](std::uint32_t, const std::string& c) { return c == "Nd"; }},
      {"Ctype_graph", qd_xCtype_graph,
       [](std::uint32_t, const std::string& c) { return c[0] != 'Z' && c[0] != 'C'; }},
      {"Ctype_lower", qd_xCtype_lower,
       [](std::uint32_t, const std::string& c) { return c == "Ll"; }},
      {"Ctype_print", qd_xCtype_print,
       [](std::uint32_t, const std::string& c) {
         // This is Ctype_graph with the space separators added. Line and paragraph separators, Zl
         // and Zp, stay out.
         return (c[0] != 'Z' && c[0] != 'C') || c == "Zs";
       }},
      {"Ctype_punct", qd_xCtype_punct,
       [](std::uint32_t, const std::string& c) {
         // Symbols are listed one by one to leave out Sk, which is why the circumflex accent
         // U+005E is not accepted while all marks are.
         return c[0] == 'M' || c[0] == 'P' || In(c, {"Sm", "Sc", "So"});
       }},
      {"Ctype_space", qd_xCtype_space,
       [](std::uint32_t cp, const std::string& c) {
         // Tab to carriage return are Cc by category and have to be named by code point. U+0085 is
         // also Cc but outside that range, so it is not a space here.
         return c[0] == 'Z' || (cp >= 0x09 && cp <= 0x0D) || cp == 0x20;
       }},
      {"Ctype_upper", qd_xCtype_upper,
       [](std::uint32_t, const std::string& c) { return c == "Lu"; }},
      {"Ctype_xdigit", qd_xCtype_xdigit,
       [](std::uint32_t cp, const std::string&) {
         // Accepts the ASCII digits and letters alone. Fullwidth forms such as U+FF21 are refused,
         // although the database gives some of them the Hex_Digit property.
         return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'F') || (cp >= 'a' && cp <= 'f');
       }},
  };
  int failures = 0;
  for (std::uint32_t cp = 0; cp < ucd::kCodeSpace && failures < 20; ++cp) {
    const std::string category = Category(cp);
    for (const auto& k : classes) {
      if (k.test(cp) != k.expected(cp, category)) {
        ADD_FAILURE() << k.name << " at U+" << std::hex << cp << " (" << category << ")";
        ++failures;
      }
    }
  }
}

// Spells out the cases that are easy to get wrong, with fixed answers that do not depend on
// reading the data files.
TEST(CharProps, NamedCharacters) {
  const struct {
    const qd_xcharacter_test& test;
    std::uint32_t cp;
    bool accepted;
  } cases[] = {
      {qd_xAnyDefinedCharacter, 0x20DD, false}, // Me
      {qd_xAnyDefinedCharacter, 0x0000, false}, // Cc
      {qd_xAnyDefinedCharacter, 0xE000, false}, // Co
      {qd_xAnyDefinedCharacter, 0x0378, false}, // unassigned
      {qd_xAnyDefinedCharacter, 0xD800, true},  // Cs
      {qd_xAnyDefinedCharacter, 0x200B, true},  // Cf
      {qd_xCtype_space, 0x0009, true},
      {qd_xCtype_space, 0x0020, true},
      {qd_xCtype_space, 0x00A0, true},
      {qd_xCtype_space, 0x2028, true},
      {qd_xCtype_space, 0x0085, false},
      {qd_xCtype_space, 0x200B, false},
      {qd_xCtype_xdigit, 0xFF21, false},
      {qd_xCtype_xdigit, 'f', true},
      {qd_xCtype_xdigit, 'g', false},
      {qd_xKanaScript, 0xFF70, true}, // shared kana mark
      {qd_xKanaScript, 0x3042, true},
      {qd_xKanaScript, 0x30A2, true},
      {qd_xKanaScript, 0x4E00, false},
      {qd_xCtype_alnum, 0xFF11, true},  // fullwidth digit one is Nd
      {qd_xCtype_punct, 0x005E, false}, // circumflex accent is Sk
      {qd_xCtype_punct, 0x0300, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.test(c.cp), c.accepted) << std::hex << "U+" << c.cp;
}

TEST(CharProps, PredefinedCategorySets) {
  // Bits are numbered by category value. All 30 categories give 0x3FFFFFFF; without Me (7), Cc
  // (25), Co (27) and Cn (29), that is without 0x2A000080, 0x15FFFF7F remains.
  EXPECT_EQ(qd_xAnyDefinedCharacter.Bits(), 0x15FFFF7Fu);
  EXPECT_EQ(qd_xAnyLetter.Bits(), 0x1Fu);
  // Zs, Zl and Zp are values 22 to 24: 0x400000 + 0x800000 + 0x1000000 = 0x1C00000.
  EXPECT_EQ(qd_xAnySeparator.Bits(), 0x1C00000u);
  // The set holds the two kana scripts and not the shared one. That it still accepts U+FF70 comes
  // from the kana rule in the test itself, not from a third bit.
  EXPECT_EQ(qd_xKanaScript.Bits(), (std::uint64_t(1) << 23) | (std::uint64_t(1) << 24));
}

// The set algebra every single-property test shares, checked on one type.
template <class Test, class Enum>
void CheckSetAlgebra(unsigned count, std::uint64_t all, Enum a, Enum b) {
  // The caller must pass two different values a and b, the number of enum values as count, and a
  // mask with exactly that many low bits set as all. The trace names the type, since every
  // instantiation reports the same source lines.
  SCOPED_TRACE(typeid(Test).name());
  const Test empty;
  // The complement must stay inside the enumeration. A plain inversion of a 32-bit word would also
  // set the unused high bits, and then neither this nor the comparison of sets would hold. The
  // cast lets 32-bit and 64-bit sets share the check.
  EXPECT_EQ(static_cast<std::uint64_t>((~empty).Bits()), all);
  EXPECT_EQ(~~empty, empty);
  EXPECT_EQ((empty | a).Bits(), (Test(a)).Bits());
  EXPECT_TRUE(Test(a).Contains(a));
  EXPECT_FALSE(Test(a).Contains(b));
  EXPECT_EQ(Test(a) & b, empty); // intersected with a value it does not hold
  EXPECT_EQ(Test(a) & a, Test(a));
  const Test both = Test(a) | Test(b);
  EXPECT_TRUE(both.Contains(a) && both.Contains(b));
  EXPECT_EQ(both & Test(b), Test(b));
  EXPECT_EQ(both & b, Test(b));
  EXPECT_NE(both, Test(a));
  EXPECT_EQ((~both).Contains(a), false);
  EXPECT_EQ((~both | both), ~empty);

  // From here one object passes through the states {a}, {a, b}, {a}, empty, {a} and {b}. Each step
  // depends on the one before, so a new step has to leave the expected state behind.
  Test t;
  t = a;
  EXPECT_EQ(t, Test(a));
  t |= b;
  EXPECT_EQ(t, both);
  t &= a;
  EXPECT_EQ(t, Test(a));
  t &= Test(b);
  EXPECT_EQ(t, empty);
  t |= Test(a);
  t = b; // assignment from a value replaces the set
  EXPECT_EQ(t, Test(b));

  // Values outside the enumeration are never members.
  EXPECT_EQ(Test(static_cast<Enum>(count)), empty);
  // The line-break set shows why this needs care: it has 31 values, so 31 is still a legal shift
  // in a 32-bit word and would be taken for a member unless the range is checked.
  EXPECT_FALSE((~empty).Contains(static_cast<Enum>(count)));
}

TEST(CharProps, SetAlgebraOfEverySingleProperty) {
  CheckSetAlgebra<qd_xcharacter_category_test>(30, 0x3FFFFFFF, qd_xcc_Lu, qd_xcc_Cn);
  CheckSetAlgebra<qd_xcharacter_width_test>(6, 0x3F, qd_xcw_N, qd_xcw_A);
  // With 57 scripts the set needs a 64-bit word, and the mask must be built from a 64-bit one, as
  // shifting a 32-bit value by 57 is undefined.
  CheckSetAlgebra<qd_xcharacter_script>(57, (std::uint64_t(1) << 57) - 1, qd_xss_None,
                                        qd_xss_KatakanaOrHiragana);
  CheckSetAlgebra<qd_xbidirectional_category_test>(19, 0x7FFFF, qd_xbc_L, qd_xbc_ON);
  CheckSetAlgebra<qd_xline_break_test>(31, 0x7FFFFFFF, qd_xlb_BK, qd_xlb_XX);
  CheckSetAlgebra<qd_xextended_unicode_property_test>(24, 0xFFFFFF, qd_xeup_ASCII_Hex_Digit,
                                                      qd_xeup_White_Space);
}

TEST(CharProps, SinglePropertyTestsAskTheDatabase) {
  const struct {
    // Shared pointers let tests of different types sit in one array and be called through the base
    // class.
    std::shared_ptr<qd_xcharacter_test> test;
    std::uint32_t cp;
    bool accepted;
  } cases[] = {
      {std::make_shared<qd_xcharacter_width_test>(qd_xcw_W), 0x4E00, true},
      {std::make_shared<qd_xcharacter_width_test>(qd_xcw_W), 0x0041, false},
      {std::make_shared<qd_xbidirectional_category_test>(qd_xbc_R), 0x05D0, true},
      {std::make_shared<qd_xbidirectional_category_test>(qd_xbc_R), 0x0627, false}, // AL
      {std::make_shared<qd_xline_break_test>(qd_xlb_SP), 0x0020, true},
      {std::make_shared<qd_xline_break_test>(qd_xlb_SP), 0x3000, false}, // ID
      {std::make_shared<qd_xextended_unicode_property_test>(
           qd_xextended_unicode_property_test(qd_xeup_Dash) | qd_xeup_Hex_Digit),
       'a', true},
      {std::make_shared<qd_xextended_unicode_property_test>(
           qd_xextended_unicode_property_test(qd_xeup_Dash) | qd_xeup_Hex_Digit),
       '-', true},
      {std::make_shared<qd_xextended_unicode_property_test>(qd_xeup_Dash), 'a', false},
      {std::make_shared<qd_xextended_unicode_property_test>(), '-', false},
      {std::make_shared<qd_xmirrored_test>(), 'A', true}, // the default accepts non-mirrored
      {std::make_shared<qd_xmirrored_test>(), '(', false},
      {std::make_shared<qd_xmirrored_test>(true), '(', true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((*c.test)(c.cp), c.accepted) << typeid(*c.test).name() << " U+" << std::hex << c.cp;
    // A clone is of the same type and answers the same.
    std::unique_ptr<qd_xcharacter_test> clone(c.test->Clone());
    // Dereferencing gives typeid the dynamic type, so a Clone inherited from a parent class, which
    // would return the wrong type, is caught here.
    EXPECT_EQ(typeid(*clone), typeid(*c.test));
    EXPECT_EQ((*clone)(c.cp), c.accepted);
  }
}

// The operators work on the stored flag, with no as false and yes as true, and take a plain bool
// on the right as well. The object t goes from false to true, back to false and to true again.
TEST(CharProps, MirroredTestAlgebraIsLogic) {
  const qd_xmirrored_test no, yes(true);
  EXPECT_EQ(~no, yes);
  EXPECT_EQ(no | yes, yes);
  EXPECT_EQ(no & yes, no);
  EXPECT_EQ(yes & true, yes);
  EXPECT_EQ(no | false, no);
  qd_xmirrored_test t;
  t |= true;
  EXPECT_TRUE(t.Value());
  t &= no;
  EXPECT_FALSE(t.Value());
  t = true;
  EXPECT_NE(t, no);
}

// U+FF70 is of the script shared by both kana: a test holding either kana
// accepts it. U+30FC is plain Katakana.
TEST(CharProps, KanaRule) {
  const qd_xcharacter_script hiragana(qd_xss_Hiragana), katakana(qd_xss_Katakana), han(qd_xss_Han);
  EXPECT_TRUE(hiragana(0xFF70));
  EXPECT_TRUE(katakana(0xFF70));
  EXPECT_FALSE(han(0xFF70));
  EXPECT_TRUE(katakana(0x30FC));
  EXPECT_FALSE(hiragana(0x30FC));
  EXPECT_TRUE(qd_xcharacter_script(qd_xss_KatakanaOrHiragana)(0x309B));
  // The rule works in one direction: a kana test accepts shared marks, but a test for the shared
  // script does not accept a plain Hiragana letter.
  EXPECT_FALSE(qd_xcharacter_script(qd_xss_KatakanaOrHiragana)(0x3042));
  // The combined property applies the same rule.
  EXPECT_TRUE(qd_xcharacter_property(qd_xss_Hiragana)(0xFF70));
  EXPECT_FALSE(qd_xcharacter_property(qd_xss_Hiragana)(0x30FC));
}

TEST(CharProps, CharacterPropertyCombinesItsComponents) {
  const std::uint32_t samples[] = {0x0000, 0x0041, 0x0391,   0x05D0,    0x4E00,
                                   0xFF21, 0xE000, 0x10FFFF, 0xFFFFFFFF};
  // Without arguments every component is an empty set, so nothing passes. Its complement fills
  // every component and accepts all samples, even the one above the Unicode range.
  const qd_xcharacter_property none;
  for (std::uint32_t cp : samples) {
    EXPECT_FALSE(none(cp));
    EXPECT_TRUE((~none)(cp));
  }
  EXPECT_EQ(~none, qd_xAnyCharacterProperty);

  // Each argument narrows one component and leaves the others full. That is why the intersection
  // below works: upper brings the category, greek the script, and a character must satisfy both.
  const qd_xcharacter_property upper(qd_xcc_Lu), greek(qd_xss_Greek), wide(qd_xcw_F);
  EXPECT_TRUE(upper(0x0041));
  EXPECT_TRUE((upper & greek)(0x0391));
  EXPECT_FALSE((upper & greek)(0x0041));
  EXPECT_FALSE((upper & greek)(0x03B1));
  EXPECT_TRUE((upper & wide)(0xFF21)); // fullwidth capital A
  EXPECT_FALSE((upper & wide)(0x0041));
  EXPECT_TRUE((upper | greek)(0x03B1)); // component-wise: category Ll joins the set
  EXPECT_EQ(upper, qd_xcharacter_property(qd_xcharacter_category_test(qd_xcc_Lu)));
  EXPECT_NE(upper, greek);
  EXPECT_EQ(qd_xcharacter_property(qd_xbc_R)(0x05D0), true);
  EXPECT_EQ(qd_xcharacter_property(qd_xbidirectional_category_test(qd_xbc_R))(0x0041), false);

  qd_xcharacter_property p = upper;
  p &= greek;
  EXPECT_EQ(p, upper & greek);
  // Before this step p holds Lu and Greek. The union with upper leaves the category at Lu but
  // widens the script to all, so the Latin capital A passes.
  p |= upper;
  EXPECT_TRUE(p(0x0041));
  // The complement complements each component: Lu with every width, script
  // and class becomes every other category with none of them, which accepts
  // nothing.
  EXPECT_FALSE((~upper)(0x0061));
}

// A test that records how often it is asked, through a counter that its
// clones share.
class CountingTest : public qd_xcharacter_test {
 public:
  CountingTest(bool answer, std::shared_ptr<int> calls)
      : answer_(answer), calls_(std::move(calls)) {}
  // The copy shares the counter pointer. The compound tests ask their own clones of the operands,
  // so with a separate counter the test below would see zero calls.
  qd_xcharacter_test* Clone() const override { return new CountingTest(*this); }

 protected:
  bool Test(std::uint32_t) const override {
    // Changes the counter the pointer refers to and not a member, which is why a const method may
    // do it.
    ++*calls_;
    return answer_;
  }

 private:
  bool answer_;
  std::shared_ptr<int> calls_;
};

// The right operand may be asked only when the left one leaves the result open: a false left
// settles an and, a true left settles an or, and both rows expect 0 calls on the right.
TEST(CharProps, CompoundTestsShortCircuit) {
  const struct {
    bool is_and, left, right, result;
    int right_calls;
  } cases[] = {
      {true, false, true, false, 0}, {true, true, false, false, 1}, {true, true, true, true, 1},
      {false, true, false, true, 0}, {false, false, true, true, 1}, {false, false, false, false, 1},
  };
  for (const auto& c : cases) {
    auto left_calls = std::make_shared<int>(0), right_calls = std::make_shared<int>(0);
    const CountingTest left(c.left, left_calls), right(c.right, right_calls);
    std::unique_ptr<qd_xcharacter_test> t;
    if (c.is_and) {
      t = std::make_unique<qd_xand_character_test>(&left, &right);
    } else {
      t = std::make_unique<qd_xor_character_test>(&left, &right);
    }
    EXPECT_EQ((*t)('x'), c.result);
    // Exactly one call also shows that building the compound and cloning its operands does not ask
    // them.
    EXPECT_EQ(*left_calls, 1);
    EXPECT_EQ(*right_calls, c.right_calls);
  }
}

// Copies own their operands: destroying the original (or assigning over a
// copy) leaves every other copy intact. The sanitizer build catches a
// double free or a use after free here.
TEST(CharProps, CompoundCopiesAreIndependent) {
  auto original = std::make_unique<qd_xand_character_test>(&qd_xAnyLetter, &qd_xKanaScript);
  const qd_xand_character_test copy(*original);
  std::unique_ptr<qd_xcharacter_test> clone(original->Clone());
  qd_xor_character_test assigned(&qd_xAnyNumber, &qd_xAnySymbol);
  const qd_xor_character_test other(&qd_xAnyMark, &qd_xAnySeparator);
  assigned = other;
  // Self-assignment must leave the operands usable; releasing the old ones before cloning the
  // source would destroy what is being copied.
  assigned = assigned;
  // Must come before the checks below, which then show that copy and clone do not lean on the
  // operands of the destroyed original.
  original.reset();

  // U+3042 is both a letter and kana. The Latin A is a letter but not kana, so it shows that the
  // second operand was copied too.
  EXPECT_TRUE(copy(0x3042));
  EXPECT_FALSE(copy(0x0041));
  EXPECT_TRUE((*clone)(0x30A2));
  EXPECT_EQ(typeid(*clone), typeid(qd_xand_character_test));
  EXPECT_TRUE(assigned(0x0300));  // mark
  EXPECT_TRUE(assigned(0x0020));  // separator
  EXPECT_FALSE(assigned(0x0031)); // no longer numbers
}

TEST(CharProps, CompoundTestRefusesNullOperands) {
  // The constructor itself must throw, before any character is asked. The two lines cover a null
  // on the left and a null on the right, one for each compound type.
  EXPECT_THROW(qd_xand_character_test(nullptr, &qd_xAnyLetter), std::invalid_argument);
  EXPECT_THROW(qd_xor_character_test(&qd_xAnyLetter, nullptr), std::invalid_argument);
}

} // namespace
