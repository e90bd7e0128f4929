// The single-property character tests, the space and hexadecimal tests and
// the compound tests.
#include "qd_xcharprops.h"

#include <stdexcept>

namespace {
using Char = qd_xunicode_character;

// The shared kana marks count as Hiragana and as Katakana.
bool ScriptAccepts(const qd_xcharacter_script& set, qd_xscript_system script) {
  // The rule works one way only: a set of just Hiragana accepts a shared mark, but a set of just
  // KatakanaOrHiragana refuses an ordinary hiragana letter.
  return set.Contains(script) || (script == qd_xss_KatakanaOrHiragana &&
                                  (set.Contains(qd_xss_Hiragana) || set.Contains(qd_xss_Katakana)));
}
} // namespace

bool qd_xcharacter_category_test::Test(std::uint32_t cp) const {
  // No range check is needed before the lookup, because the tables give defaults for values above
  // U+10FFFF.
  return Contains(Char::GetCharacterCategory(cp));
}
bool qd_xcharacter_width_test::Test(std::uint32_t cp) const {
  return Contains(Char::GetCharacterWidth(cp));
}
bool qd_xcharacter_script::Test(std::uint32_t cp) const {
  return ScriptAccepts(*this, Char::GetScriptSystem(cp));
}
bool qd_xbidirectional_category_test::Test(std::uint32_t cp) const {
  return Contains(Char::GetBidirectionalCategory(cp));
}
bool qd_xline_break_test::Test(std::uint32_t cp) const { return Contains(Char::GetLineBreak(cp)); }

bool qd_xextended_unicode_property_test::Test(std::uint32_t cp) const {
  // A character can have several extended properties, so one that is in the set is enough. An
  // empty set accepts nothing, and properties outside the set cost no lookup.
  for (unsigned p = 0; p < qd_xeup_Count; ++p) {
    const auto property = static_cast<qd_xextended_unicode_property>(p);
    if (Contains(property) && Char::HasExtendedProperty(cp, property)) return true;
  }
  return false;
}

// With mirrored_ false the test accepts exactly the characters that are not mirrored.
bool qd_xmirrored_test::Test(std::uint32_t cp) const { return Char::IsMirrored(cp) == mirrored_; }

bool qd_xspace_character_test::Test(std::uint32_t cp) const {
  // Tab to carriage return have category Cc, so the separator check below would miss them. Other
  // controls stay out: U+0085 is refused, while the no-break space U+00A0 passes as Zs.
  if ((cp >= 0x09 && cp <= 0x0D) || cp == 0x20) return true;
  const qd_xcharacter_category c = Char::GetCharacterCategory(cp);
  return c == qd_xcc_Zs || c == qd_xcc_Zl || c == qd_xcc_Zp;
}

// Only ASCII counts; the fullwidth A U+FF21 is refused.
bool qd_xhexadecimal_character_test::Test(std::uint32_t cp) const {
  return (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'F') || (cp >= 'a' && cp <= 'f');
}

qd_xcharacter_test* qd_xcharacter_category_test::Clone() const {
  return new qd_xcharacter_category_test(*this);
}
qd_xcharacter_test* qd_xcharacter_width_test::Clone() const {
  return new qd_xcharacter_width_test(*this);
}
qd_xcharacter_test* qd_xcharacter_script::Clone() const { return new qd_xcharacter_script(*this); }
qd_xcharacter_test* qd_xbidirectional_category_test::Clone() const {
  return new qd_xbidirectional_category_test(*this);
}
qd_xcharacter_test* qd_xline_break_test::Clone() const { return new qd_xline_break_test(*this); }
qd_xcharacter_test* qd_xextended_unicode_property_test::Clone() const {
  return new qd_xextended_unicode_property_test(*this);
}
qd_xcharacter_test* qd_xmirrored_test::Clone() const { return new qd_xmirrored_test(*this); }
qd_xcharacter_test* qd_xspace_character_test::Clone() const {
  return new qd_xspace_character_test(*this);
}
qd_xcharacter_test* qd_xhexadecimal_character_test::Clone() const {
  return new qd_xhexadecimal_character_test(*this);
}

// ---- compound tests

namespace {
// The null check comes before Clone is called on the operand, so a null operand ends construction
// with an exception instead of a null dereference.
const qd_xcharacter_test& Operand(const qd_xcharacter_test* t) {
  if (t == nullptr) throw std::invalid_argument("compound character test: null operand");
  return *t;
}
} // namespace

// The operands are only borrowed during the call. The compound keeps its own clones, so the caller
// still owns what it passed and may destroy it afterwards.
qd_xcompound_character_test::qd_xcompound_character_test(const qd_xcharacter_test* lhs,
                                                         const qd_xcharacter_test* rhs)
    : lhs_(Operand(lhs).Clone()), rhs_(Operand(rhs).Clone()) {}

// Copies clone the operands again: each copy deletes only its own.
qd_xcompound_character_test::qd_xcompound_character_test(const qd_xcompound_character_test& other)
    : qd_xcharacter_test(other), lhs_(other.lhs_->Clone()), rhs_(other.rhs_->Clone()) {}

qd_xcompound_character_test& qd_xcompound_character_test::operator=(
    const qd_xcompound_character_test& other) {
  if (this != &other) {
    // Both clones are made before either member changes. If the second Clone throws, this object
    // keeps its old operands. It also allows other to be a test nested inside this one, which the
    // moves below may destroy.
    std::unique_ptr<qd_xcharacter_test> lhs(other.lhs_->Clone());
    std::unique_ptr<qd_xcharacter_test> rhs(other.rhs_->Clone());
    lhs_ = std::move(lhs);
    rhs_ = std::move(rhs);
  }
  return *this;
}

qd_xcompound_character_test::~qd_xcompound_character_test() = default;

// The right operand is asked only when the left accepts; in the or test below, only when the left
// refuses.
bool qd_xand_character_test::Test(std::uint32_t cp) const { return (*LHS())(cp) && (*RHS())(cp); }
bool qd_xor_character_test::Test(std::uint32_t cp) const { return (*LHS())(cp) || (*RHS())(cp); }

// The constructor clones both operands, so a nested compound is copied all the way down.
qd_xcharacter_test* qd_xand_character_test::Clone() const {
  return new qd_xand_character_test(LHS(), RHS());
}
qd_xcharacter_test* qd_xor_character_test::Clone() const {
  return new qd_xor_character_test(LHS(), RHS());
}
