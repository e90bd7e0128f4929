/*
 * Answers whether a code point belongs to a set of characters. Set tests look up one property of
 * the character in the database, And and Or tests combine two others, and CharacterProperty
 * requires four set tests to hold together. Compounds own clones of their parts, so the originals
 * may go away after construction. The predefined tests live in one structure built on first use,
 * which the exported references and the numbered ctype lookup share.
 */
#include "character_test.h"

#include <initializer_list>
#include <stdexcept>

#include "properties/character_tests.h"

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

// The default of null means that a test cannot be copied. A derived class must override this
// before it can be part of a compound, since clone_of refuses null.
CharacterTest* CharacterTest::Clone() const { return nullptr; }
CharacterTest::~CharacterTest() = default;

// Both parts are cloned, so the caller keeps ownership of a and b.
CompoundCharacterTest::CompoundCharacterTest(const CharacterTest* a, const CharacterTest* b)
    : first_(clone_of(a)), second_(nullptr) {
  try {
    second_ = clone_of(b);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the first clone has
    // to be freed here. If cloning the first part fails, there is nothing to free yet.
    delete first_;
    throw;
  }
}

// Delegating clones both parts again, so each compound deletes its own objects. A plain copy of
// the pointers would have two destructors delete the same parts.
CompoundCharacterTest::CompoundCharacterTest(const CompoundCharacterTest& other)
    : CompoundCharacterTest(other.first_, other.second_) {}

CompoundCharacterTest::~CompoundCharacterTest() {
  delete first_;
  delete second_;
}

AndCharacterTest::AndCharacterTest(const CharacterTest* a, const CharacterTest* b)
    : CompoundCharacterTest(a, b) {}

CharacterTest* AndCharacterTest::Clone() const { return new AndCharacterTest(*this); }

// The right part is not asked when the left one already fails, so putting the cheaper or more
// selective test on the left saves lookups.
bool AndCharacterTest::Test(unsigned int c) const { return LHS()->Test(c) && RHS()->Test(c); }

OrCharacterTest::OrCharacterTest(const CharacterTest* a, const CharacterTest* b)
    : CompoundCharacterTest(a, b) {}

CharacterTest* OrCharacterTest::Clone() const { return new OrCharacterTest(*this); }

bool OrCharacterTest::Test(unsigned int c) const { return LHS()->Test(c) || RHS()->Test(c); }

// The set tests ask the character database once per code point.

CharacterTest* CharacterCategoryTest::Clone() const { return new CharacterCategoryTest(*this); }
bool CharacterCategoryTest::Test(unsigned int c) const {
  return Contains(UnicodeCharacter::GetCharacterCategory(c));
}

CharacterTest* CharacterWidthTest::Clone() const { return new CharacterWidthTest(*this); }
bool CharacterWidthTest::Test(unsigned int c) const {
  return Contains(UnicodeCharacter::GetCharacterWidth(c));
}

CharacterTest* CharacterScript::Clone() const { return new CharacterScript(*this); }
bool CharacterScript::Test(unsigned int c) const {
  const ScriptSystem s = UnicodeCharacter::GetScriptSystem(c);
  if (Contains(s)) return true;
  // Characters that both kana scripts share have a script value of their own. They count as
  // members when the set holds either katakana or hiragana, even if the shared value itself was
  // not added.
  return s == kScriptKanaShared && (Contains(kScriptKatakana) || Contains(kScriptHiragana));
}

CharacterTest* BidirectionalCategoryTest::Clone() const {
  return new BidirectionalCategoryTest(*this);
}
bool BidirectionalCategoryTest::Test(unsigned int c) const {
  return Contains(UnicodeCharacter::GetBidirectionalCategory(c));
}

CharacterTest* LineBreakTest::Clone() const { return new LineBreakTest(*this); }
bool LineBreakTest::Test(unsigned int c) const {
  return Contains(UnicodeCharacter::GetLineBreak(c));
}

CharacterTest* ExtendedUnicodePropertyTest::Clone() const {
  return new ExtendedUnicodePropertyTest(*this);
}
// The character keeps its property word after the first question.
bool ExtendedUnicodePropertyTest::Test(unsigned int c) const {
  // One character object serves the whole loop, so the property word is not looked up again for
  // each of the 31 candidates.
  const UnicodeCharacter character(c);
  // A single property that is both in the set and held by the character is enough. An empty set
  // therefore accepts nothing.
  for (unsigned int i = 0; i < 31; ++i) {
    const auto p = static_cast<ExtendedUnicodeProperty>(i);
    if (Contains(p) && character.HasExtendedProperty(p)) return true;
  }
  return false;
}

CharacterTest* MirroredTest::Clone() const { return new MirroredTest(*this); }
bool MirroredTest::Test(unsigned int c) const {
  // Compares with the wanted answer instead of returning the lookup, so the same class can select
  // mirrored or unmirrored characters.
  return UnicodeCharacter::IsMirrored(c) == mirrored_;
}

CharacterTest* SpaceCharacterTest::Clone() const { return new SpaceCharacterTest(*this); }
bool SpaceCharacterTest::Test(unsigned int c) const {
  const CharacterCategory category = UnicodeCharacter::GetCharacterCategory(c);
  // The controls from tab to carriage return have category Cc, not a separator category, so they
  // need the explicit range. Other controls, such as U+0085, are not accepted.
  return category == kCategoryZs || category == kCategoryZl || category == kCategoryZp ||
         c == 0x20 || (c >= 0x09 && c <= 0x0D);
}

CharacterTest* HexadecimalCharacterTest::Clone() const {
  return new HexadecimalCharacterTest(*this);
}
bool HexadecimalCharacterTest::Test(unsigned int c) const {
  // Accepts ASCII digits and letters alone: a fullwidth digit such as U+FF11 fails, although it is
  // a decimal digit by category.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The complement of an empty set is a full one, so the three parts not given place no restriction.
// Left empty, they would make Test fail for every character. The constructors below follow the
// same pattern.
CharacterProperty::CharacterProperty(const CharacterCategoryTest& category)
    : category_(category),
      width_(~CharacterWidthTest()),
      script_(~CharacterScript()),
      bidi_(~BidirectionalCategoryTest()) {}
CharacterProperty::CharacterProperty(const CharacterWidthTest& width)
    : category_(~CharacterCategoryTest()),
      width_(width),
      script_(~CharacterScript()),
      bidi_(~BidirectionalCategoryTest()) {}
CharacterProperty::CharacterProperty(const CharacterScript& script)
    : category_(~CharacterCategoryTest()),
      width_(~CharacterWidthTest()),
      script_(script),
      bidi_(~BidirectionalCategoryTest()) {}
CharacterProperty::CharacterProperty(const BidirectionalCategoryTest& bidi)
    : category_(~CharacterCategoryTest()),
      width_(~CharacterWidthTest()),
      script_(~CharacterScript()),
      bidi_(bidi) {}
CharacterProperty::CharacterProperty(CharacterCategory category)
    : CharacterProperty(CharacterCategoryTest(category)) {}
CharacterProperty::CharacterProperty(CharacterWidth width)
    : CharacterProperty(CharacterWidthTest(width)) {}
CharacterProperty::CharacterProperty(ScriptSystem script)
    : CharacterProperty(CharacterScript(script)) {}
CharacterProperty::CharacterProperty(BidirectionalCategory bidi)
    : CharacterProperty(BidirectionalCategoryTest(bidi)) {}

CharacterTest* CharacterProperty::Clone() const { return new CharacterProperty(*this); }

bool CharacterProperty::Test(unsigned int c) const {
  // A character has to pass all four parts, and the first failure ends the check without the
  // remaining lookups.
  return category_.Test(c) && width_.Test(c) && script_.Test(c) && bidi_.Test(c);
}

bool CharacterProperty::operator==(const CharacterProperty& o) const {
  return category_ == o.category_ && width_ == o.width_ && script_ == o.script_ && bidi_ == o.bidi_;
}

// The sets are joined part by part. For operands that restrict the same single part this gives the
// characters that either accepts: Lu joined with Ll accepts both, while width, script and bidi
// stay full.
CharacterProperty CharacterProperty::operator|(const CharacterProperty& o) const {
  CharacterProperty r;
  r.category_ = category_ | o.category_;
  r.width_ = width_ | o.width_;
  r.script_ = script_ | o.script_;
  r.bidi_ = bidi_ | o.bidi_;
  return r;
}

// Since Test requires all four parts, intersecting each pair of sets accepts exactly the
// characters that both operands accept.
CharacterProperty CharacterProperty::operator&(const CharacterProperty& o) const {
  CharacterProperty r;
  r.category_ = category_ & o.category_;
  r.width_ = width_ & o.width_;
  r.script_ = script_ & o.script_;
  r.bidi_ = bidi_ & o.bidi_;
  return r;
}

CharacterProperty CharacterProperty::operator~() const {
  CharacterProperty r;
  r.category_ = ~category_;
  r.width_ = ~width_;
  r.script_ = ~script_;
  r.bidi_ = ~bidi_;
  return r;
}

namespace {

// Starts from an empty set and adds the members, so their order and any repeats make no
// difference.
CharacterCategoryTest categories(std::initializer_list<CharacterCategory> members) {
  CharacterCategoryTest set;
  for (CharacterCategory c : members) set |= c;
  return set;
}

// Categories first to last, by number.
CharacterCategoryTest category_run(CharacterCategory first, CharacterCategory last) {
  // Takes in every category numbered between the two ends, both included. The result depends on
  // the order of the enumeration: a category inserted or moved there changes the sets built from
  // runs.
  CharacterCategoryTest set;
  for (int c = first; c <= last; ++c) set |= static_cast<CharacterCategory>(c);
  return set;
}

// The predefined tests, in the order they are built. The derived-core
// tests clone their operands, which live here too.
struct Predefined {
  // Members are initialised in the order of declaration, whatever order they are used in. A member
  // that reads or clones another one must therefore stay below it.
  CharacterProperty any = ~CharacterProperty();
  CharacterCategoryTest letter =
      categories({kCategoryLu, kCategoryLl, kCategoryLt, kCategoryLm, kCategoryLo});
  CharacterCategoryTest mark = categories({kCategoryMn, kCategoryMc, kCategoryMe});
  CharacterCategoryTest number = categories({kCategoryNd, kCategoryNl, kCategoryNo});
  CharacterCategoryTest punctuation = category_run(kCategoryPc, kCategoryPo);
  CharacterCategoryTest symbol = category_run(kCategorySm, kCategorySo);
  CharacterCategoryTest separator = categories({kCategoryZs, kCategoryZl, kCategoryZp});
  CharacterCategoryTest defined = ~categories({kCategoryMe, kCategoryCc, kCategoryCo, kCategoryCn});
  CharacterScript kana = CharacterScript(kScriptHiragana) | kScriptKatakana;

  // Just the decimal digits join the letters here; the number categories Nl and No are not part of
  // alnum, nor of digit below.
  CharacterProperty alnum{letter | kCategoryNd};
  CharacterProperty alpha{letter};
  CharacterProperty cntrl{kCategoryCc};
  CharacterProperty digit{kCategoryNd};
  // This run and the one for print both start at Lu and differ in where they end, So against Zs,
  // so print also takes in the categories numbered after So up to Zs.
  CharacterProperty graph{category_run(kCategoryLu, kCategorySo)};
  CharacterProperty lower{kCategoryLl};
  CharacterProperty print{category_run(kCategoryLu, kCategoryZs)};
  CharacterProperty punct{mark | punctuation | kCategorySm | kCategorySc | kCategorySo};
  SpaceCharacterTest space;
  CharacterProperty upper{kCategoryLu};
  HexadecimalCharacterTest xdigit;

  CharacterCategoryTest mathCategories{kCategorySm};
  ExtendedUnicodePropertyTest otherMath{kOther_Math};
  // Serves two tests: it is an operand of alphabetic and of idStart, and each of them clones it.
  CharacterCategoryTest alphabeticCategories = letter | kCategoryNl;
  ExtendedUnicodePropertyTest otherAlphabetic{kOther_Alphabetic};
  CharacterCategoryTest lowercaseCategories{kCategoryLl};
  ExtendedUnicodePropertyTest otherLowercase{kOther_Lowercase};
  CharacterCategoryTest uppercaseCategories{kCategoryLu};
  ExtendedUnicodePropertyTest otherUppercase{kOther_Uppercase};
  ExtendedUnicodePropertyTest otherIdStart{kOther_ID_Start};
  CharacterCategoryTest idContinueCategories =
      categories({kCategoryMn, kCategoryMc, kCategoryNd, kCategoryPc});

  // The pointers are needed during construction alone, because each Or test clones its operands.
  // The operands must already be built at that point, which their place above ensures.
  OrCharacterTest math{&mathCategories, &otherMath};
  OrCharacterTest alphabetic{&alphabeticCategories, &otherAlphabetic};
  OrCharacterTest lowercase{&lowercaseCategories, &otherLowercase};
  OrCharacterTest uppercase{&uppercaseCategories, &otherUppercase};
  OrCharacterTest idStart{&alphabeticCategories, &otherIdStart};
  // Clones a compound, and with it the two parts inside, so idStart has to be declared before
  // this. Every character that may start an identifier thereby may continue one too.
  OrCharacterTest idContinue{&idContinueCategories, &idStart};
};

// Built on first use, so that no static initialiser depends on the order
// in which the library's files are initialised.
const Predefined& predefined() {
  // A local static is built once, even when several threads arrive together, and stays at the same
  // address, so references into it remain valid until the program's statics are destroyed.
  static const Predefined tests;
  return tests;
}

} // namespace

// These names refer to the shared objects and copy nothing. The first of them to be initialised
// builds the whole structure, unless an earlier call has done so.
const CharacterProperty& AnyCharacterProperty = predefined().any;
const CharacterCategoryTest& AnyLetter = predefined().letter;
const CharacterCategoryTest& AnyMark = predefined().mark;
const CharacterCategoryTest& AnyNumber = predefined().number;
const CharacterCategoryTest& AnyPunctuation = predefined().punctuation;
const CharacterCategoryTest& AnySymbol = predefined().symbol;
const CharacterCategoryTest& AnySeparator = predefined().separator;
const CharacterCategoryTest& AnyDefinedCharacter = predefined().defined;
const CharacterScript& KanaScript = predefined().kana;
const CharacterProperty& Ctype_alnum = predefined().alnum;
const CharacterProperty& Ctype_alpha = predefined().alpha;
const CharacterProperty& Ctype_cntrl = predefined().cntrl;
const CharacterProperty& Ctype_digit = predefined().digit;
const CharacterProperty& Ctype_graph = predefined().graph;
const CharacterProperty& Ctype_lower = predefined().lower;
const CharacterProperty& Ctype_print = predefined().print;
const CharacterProperty& Ctype_punct = predefined().punct;
const SpaceCharacterTest& Ctype_space = predefined().space;
const CharacterProperty& Ctype_upper = predefined().upper;
const HexadecimalCharacterTest& Ctype_xdigit = predefined().xdigit;
const OrCharacterTest& DerivedCore_Math = predefined().math;
const OrCharacterTest& DerivedCore_Alphabetic = predefined().alphabetic;
const OrCharacterTest& DerivedCore_Lowercase = predefined().lowercase;
const OrCharacterTest& DerivedCore_Uppercase = predefined().uppercase;
const OrCharacterTest& DerivedCore_IDStart = predefined().idStart;
const OrCharacterTest& DerivedCore_IDContinue = predefined().idContinue;

namespace qd::unicode::internal::character_tests {

// Goes through predefined() rather than the references above, so it also works when called before
// those are initialised.
const CharacterTest& CtypeTest(int number) {
  const Predefined& p = predefined();
  // The position in this table is the number that callers pass, counted from 1: 1 is alnum, 4 is
  // digit and 11 is xdigit. Reordering the entries would change what existing numbers mean.
  static const CharacterTest* const tests[] = {&p.alnum, &p.alpha, &p.cntrl, &p.digit,
                                               &p.graph, &p.lower, &p.print, &p.punct,
                                               &p.space, &p.upper, &p.xdigit};
  // The number must lie between 1 and 11, as it is not checked before the table is indexed.
  return *tests[number - 1];
}

} // namespace qd::unicode::internal::character_tests
