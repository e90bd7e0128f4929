// The combined character property: category, width, script and
// bidirectional class, each a complete set.
#include "qd_xcharprops.h"

namespace {
// Full sets (the constructors keep only the valid values), built at compile
// time so that properties may be made from any static initialiser.
const qd_xcharacter_category_test kAllCategories{qd_xbit_set<std::uint32_t>{~0u}};
const qd_xcharacter_width_test kAllWidths{qd_xbit_set<std::uint8_t>{0xFF}};
const qd_xcharacter_script kAllScripts{qd_xbit_set<std::uint64_t>{~0ull}};
const qd_xbidirectional_category_test kAllBidi{qd_xbit_set<std::uint32_t>{~0u}};
} // namespace

// Each of these constructors fills the three components it is not given with full sets. An empty
// set there would make Test refuse every character, since all four components must accept.
qd_xcharacter_property::qd_xcharacter_property(const qd_xcharacter_category_test& t)
    : category_(t), width_(kAllWidths), script_(kAllScripts), bidi_(kAllBidi) {}
qd_xcharacter_property::qd_xcharacter_property(const qd_xcharacter_width_test& t)
    : category_(kAllCategories), width_(t), script_(kAllScripts), bidi_(kAllBidi) {}
qd_xcharacter_property::qd_xcharacter_property(const qd_xcharacter_script& t)
    : category_(kAllCategories), width_(kAllWidths), script_(t), bidi_(kAllBidi) {}
qd_xcharacter_property::qd_xcharacter_property(const qd_xbidirectional_category_test& t)
    : category_(kAllCategories), width_(kAllWidths), script_(kAllScripts), bidi_(t) {}
// A single value becomes a one-element test first, then takes the matching constructor above.
qd_xcharacter_property::qd_xcharacter_property(qd_xcharacter_category v)
    : qd_xcharacter_property(qd_xcharacter_category_test(v)) {}
qd_xcharacter_property::qd_xcharacter_property(qd_xcharacter_width v)
    : qd_xcharacter_property(qd_xcharacter_width_test(v)) {}
qd_xcharacter_property::qd_xcharacter_property(qd_xscript_system v)
    : qd_xcharacter_property(qd_xcharacter_script(v)) {}
qd_xcharacter_property::qd_xcharacter_property(qd_xbidirectional_category v)
    : qd_xcharacter_property(qd_xbidirectional_category_test(v)) {}

bool qd_xcharacter_property::operator==(const qd_xcharacter_property& p) const {
  // The sets are compared, not the characters accepted: two properties that accept nothing, one
  // for an empty width set and one for an empty script set, are unequal.
  return category_ == p.category_ && width_ == p.width_ && script_ == p.script_ && bidi_ == p.bidi_;
}

// The union is taken per component, so it can accept more than either operand. Lu in one width
// joined with Ll in another also accepts Lu in the second width. A category-only property joined
// with a width-only one has four full sets. qd_xor_character_test gives the exact union.
qd_xcharacter_property& qd_xcharacter_property::operator|=(const qd_xcharacter_property& p) {
  category_ |= p.category_;
  width_ |= p.width_;
  script_ |= p.script_;
  bidi_ |= p.bidi_;
  return *this;
}

// Since Test needs all four components, intersecting each one matches asking both operands, except
// for the shared kana marks: Hiragana and Katakana alone each accept them, but their intersection
// is an empty script set.
qd_xcharacter_property& qd_xcharacter_property::operator&=(const qd_xcharacter_property& p) {
  category_ &= p.category_;
  width_ &= p.width_;
  script_ &= p.script_;
  bidi_ &= p.bidi_;
  return *this;
}

qd_xcharacter_property qd_xcharacter_property::operator|(const qd_xcharacter_property& p) const {
  return qd_xcharacter_property(*this) |= p;
}

qd_xcharacter_property qd_xcharacter_property::operator&(const qd_xcharacter_property& p) const {
  return qd_xcharacter_property(*this) &= p;
}

// Each component is complemented separately, which is not the negation of Test. A property made
// from Lu alone has three full sets; they become empty, so its complement accepts nothing.
qd_xcharacter_property qd_xcharacter_property::operator~() const {
  qd_xcharacter_property p(*this);
  p.category_ = ~category_;
  p.width_ = ~width_;
  p.script_ = ~script_;
  p.bidi_ = ~bidi_;
  return p;
}

// The components are asked in order; the first refusal ends the test.
bool qd_xcharacter_property::Test(std::uint32_t cp) const {
  return category_(cp) && width_(cp) && script_(cp) && bidi_(cp);
}

// The caller owns the copy.
qd_xcharacter_test* qd_xcharacter_property::Clone() const {
  return new qd_xcharacter_property(*this);
}
