// Character tests: predicates over the character database, their set
// algebra, compound tests, the combined character property and the
// predefined character classes.
#ifndef QD_XCHARPROPS_H
#define QD_XCHARPROPS_H

#include "qd_utils_export.h"
#include "qd_xunicode_character.h"

#include <cstdint>
#include <memory>

// The abstract predicate. Tests are plain values; Clone gives a heap copy of
// the same dynamic type that the caller owns.
class QD_UTILS_EXPORT qd_xcharacter_test {
 public:
  virtual qd_xcharacter_test* Clone() const = 0;
  virtual ~qd_xcharacter_test() = default;

  bool operator()(std::uint32_t cp) const { return Test(cp); }

 protected:
  constexpr qd_xcharacter_test() = default;
  constexpr qd_xcharacter_test(const qd_xcharacter_test&) = default;
  qd_xcharacter_test& operator=(const qd_xcharacter_test&) = default;

  virtual bool Test(std::uint32_t cp) const = 0;
};

// A raw bit set (bit n stands for enumeration value n). It lets the library
// build its predefined tests at compile time.
template <class Word>
struct qd_xbit_set {
  Word bits;
};

// Set algebra shared by the tests over one enumerated property: Derived is
// the concrete test, Enum the property's enumeration, Count its number of
// valid values. Values outside 0..Count-1 are never members.
template <class Derived, class Enum, class Word, unsigned Count>
class QD_UTILS_EXPORT qd_xproperty_set_test : public qd_xcharacter_test {
 public:
  static constexpr Word kAll = Count >= sizeof(Word) * 8
                                   ? static_cast<Word>(~Word(0))
                                   : static_cast<Word>((Word(1) << Count) - 1);

  constexpr qd_xproperty_set_test() : set_(0) {}
  constexpr qd_xproperty_set_test(Enum v) : set_(Bit(v)) {}
  constexpr explicit qd_xproperty_set_test(qd_xbit_set<Word> s)
      : set_(static_cast<Word>(s.bits & kAll)) {}

  Derived& operator=(Enum v) {
    set_ = Bit(v);
    return self();
  }

  bool Contains(Enum v) const { return (set_ & Bit(v)) != 0; }
  Word Bits() const { return set_; }

  bool operator==(const Derived& t) const { return set_ == t.set_; }
  bool operator!=(const Derived& t) const { return set_ != t.set_; }

  Derived& operator|=(const Derived& t) {
    set_ |= t.set_;
    return self();
  }
  Derived& operator|=(Enum v) {
    set_ |= Bit(v);
    return self();
  }
  Derived& operator&=(const Derived& t) {
    set_ &= t.set_;
    return self();
  }
  // {v} when v is a member, else the empty set.
  Derived& operator&=(Enum v) {
    set_ &= Bit(v);
    return self();
  }
  Derived operator|(const Derived& t) const { return Derived(self()) |= t; }
  Derived operator|(Enum v) const { return Derived(self()) |= v; }
  Derived operator&(const Derived& t) const { return Derived(self()) &= t; }
  Derived operator&(Enum v) const { return Derived(self()) &= v; }
  Derived operator~() const { return Derived(qd_xbit_set<Word>{static_cast<Word>(~set_ & kAll)}); }

 protected:
  static constexpr Word Bit(Enum v) {
    return static_cast<unsigned>(v) < Count ? static_cast<Word>(Word(1) << static_cast<unsigned>(v))
                                            : Word(0);
  }

 private:
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }

  Word set_;
};

// Accepts code points whose general category is in the set.
class QD_UTILS_EXPORT qd_xcharacter_category_test
    : public qd_xproperty_set_test<qd_xcharacter_category_test, qd_xcharacter_category,
                                   std::uint32_t, qd_xcc_Count> {
 public:
  using qd_xproperty_set_test::qd_xproperty_set_test;
  using qd_xproperty_set_test::operator=;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Accepts code points whose East Asian width is in the set.
class QD_UTILS_EXPORT qd_xcharacter_width_test
    : public qd_xproperty_set_test<qd_xcharacter_width_test, qd_xcharacter_width, std::uint8_t,
                                   qd_xcw_Count> {
 public:
  using qd_xproperty_set_test::qd_xproperty_set_test;
  using qd_xproperty_set_test::operator=;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Accepts code points whose script system is in the set. The marks shared
// by both kana (script system 56) count as Hiragana and as Katakana too.
class QD_UTILS_EXPORT qd_xcharacter_script
    : public qd_xproperty_set_test<qd_xcharacter_script, qd_xscript_system, std::uint64_t,
                                   qd_xss_Count> {
 public:
  using qd_xproperty_set_test::qd_xproperty_set_test;
  using qd_xproperty_set_test::operator=;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Accepts code points whose bidirectional class is in the set.
class QD_UTILS_EXPORT qd_xbidirectional_category_test
    : public qd_xproperty_set_test<qd_xbidirectional_category_test, qd_xbidirectional_category,
                                   std::uint32_t, qd_xbc_Count> {
 public:
  using qd_xproperty_set_test::qd_xproperty_set_test;
  using qd_xproperty_set_test::operator=;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Accepts code points whose line-break class is in the set.
class QD_UTILS_EXPORT qd_xline_break_test
    : public qd_xproperty_set_test<qd_xline_break_test, qd_xline_break, std::uint32_t,
                                   qd_xlb_Count> {
 public:
  using qd_xproperty_set_test::qd_xproperty_set_test;
  using qd_xproperty_set_test::operator=;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Accepts code points that have at least one property of the set.
class QD_UTILS_EXPORT qd_xextended_unicode_property_test
    : public qd_xproperty_set_test<qd_xextended_unicode_property_test,
                                   qd_xextended_unicode_property, std::uint32_t, qd_xeup_Count> {
 public:
  using qd_xproperty_set_test::qd_xproperty_set_test;
  using qd_xproperty_set_test::operator=;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Accepts code points whose Bidi_Mirrored property equals the stored value
// (so the default test accepts every character that is not mirrored).
class QD_UTILS_EXPORT qd_xmirrored_test : public qd_xcharacter_test {
 public:
  constexpr qd_xmirrored_test() : mirrored_(false) {}
  constexpr qd_xmirrored_test(bool mirrored) : mirrored_(mirrored) {}

  qd_xmirrored_test& operator=(bool mirrored) {
    mirrored_ = mirrored;
    return *this;
  }
  bool Value() const { return mirrored_; }

  bool operator==(const qd_xmirrored_test& t) const { return mirrored_ == t.mirrored_; }
  bool operator!=(const qd_xmirrored_test& t) const { return mirrored_ != t.mirrored_; }
  qd_xmirrored_test& operator|=(const qd_xmirrored_test& t) {
    return *this = mirrored_ || t.mirrored_;
  }
  qd_xmirrored_test& operator|=(bool b) { return *this = mirrored_ || b; }
  qd_xmirrored_test& operator&=(const qd_xmirrored_test& t) {
    return *this = mirrored_ && t.mirrored_;
  }
  qd_xmirrored_test& operator&=(bool b) { return *this = mirrored_ && b; }
  qd_xmirrored_test operator|(const qd_xmirrored_test& t) const { return mirrored_ || t.mirrored_; }
  qd_xmirrored_test operator|(bool b) const { return mirrored_ || b; }
  qd_xmirrored_test operator&(const qd_xmirrored_test& t) const { return mirrored_ && t.mirrored_; }
  qd_xmirrored_test operator&(bool b) const { return mirrored_ && b; }
  qd_xmirrored_test operator~() const { return !mirrored_; }

  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;

 private:
  bool mirrored_;
};

// White space as the C library sees it, widened: categories Zs, Zl and Zp,
// U+0009-U+000D and U+0020.
class QD_UTILS_EXPORT qd_xspace_character_test : public qd_xcharacter_test {
 public:
  constexpr qd_xspace_character_test() = default;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// The ASCII hexadecimal digits 0-9, A-F and a-f.
class QD_UTILS_EXPORT qd_xhexadecimal_character_test : public qd_xcharacter_test {
 public:
  constexpr qd_xhexadecimal_character_test() = default;
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Two operand tests, cloned at construction and owned. Every copy owns its
// own clones, so copies may be destroyed in any order.
class QD_UTILS_EXPORT qd_xcompound_character_test : public qd_xcharacter_test {
 public:
  ~qd_xcompound_character_test() override;

 protected:
  // Throws std::invalid_argument when an operand is null.
  qd_xcompound_character_test(const qd_xcharacter_test* lhs, const qd_xcharacter_test* rhs);
  qd_xcompound_character_test(const qd_xcompound_character_test& other);
  qd_xcompound_character_test& operator=(const qd_xcompound_character_test& other);

  const qd_xcharacter_test* LHS() const { return lhs_.get(); }
  const qd_xcharacter_test* RHS() const { return rhs_.get(); }

 private:
  std::unique_ptr<qd_xcharacter_test> lhs_;
  std::unique_ptr<qd_xcharacter_test> rhs_;
};

// Left and right; the right test is not consulted when the left refuses.
class QD_UTILS_EXPORT qd_xand_character_test : public qd_xcompound_character_test {
 public:
  qd_xand_character_test(const qd_xcharacter_test* lhs, const qd_xcharacter_test* rhs)
      : qd_xcompound_character_test(lhs, rhs) {}
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Left or right; the right test is not consulted when the left accepts.
class QD_UTILS_EXPORT qd_xor_character_test : public qd_xcompound_character_test {
 public:
  qd_xor_character_test(const qd_xcharacter_test* lhs, const qd_xcharacter_test* rhs)
      : qd_xcompound_character_test(lhs, rhs) {}
  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;
};

// Category, width, script and bidirectional class together: a code point is
// accepted when all four components accept it (checked in that order).
class QD_UTILS_EXPORT qd_xcharacter_property : public qd_xcharacter_test {
 public:
  // Accepts nothing: all four sets empty.
  constexpr qd_xcharacter_property() = default;
  constexpr qd_xcharacter_property(const qd_xcharacter_property&) = default;
  // One component given, the other three full.
  qd_xcharacter_property(const qd_xcharacter_category_test& t);
  qd_xcharacter_property(const qd_xcharacter_width_test& t);
  qd_xcharacter_property(const qd_xcharacter_script& t);
  qd_xcharacter_property(const qd_xbidirectional_category_test& t);
  qd_xcharacter_property(qd_xcharacter_category v);
  qd_xcharacter_property(qd_xcharacter_width v);
  qd_xcharacter_property(qd_xscript_system v);
  qd_xcharacter_property(qd_xbidirectional_category v);
  // All four components given as bit sets (usable at compile time).
  constexpr qd_xcharacter_property(qd_xbit_set<std::uint32_t> categories,
                                   qd_xbit_set<std::uint8_t> widths,
                                   qd_xbit_set<std::uint64_t> scripts,
                                   qd_xbit_set<std::uint32_t> bidi)
      : category_(categories), width_(widths), script_(scripts), bidi_(bidi) {}

  qd_xcharacter_property& operator=(const qd_xcharacter_property&) = default;

  bool operator==(const qd_xcharacter_property& p) const;
  bool operator!=(const qd_xcharacter_property& p) const { return !(*this == p); }
  qd_xcharacter_property& operator|=(const qd_xcharacter_property& p);
  qd_xcharacter_property& operator&=(const qd_xcharacter_property& p);
  qd_xcharacter_property operator|(const qd_xcharacter_property& p) const;
  qd_xcharacter_property operator&(const qd_xcharacter_property& p) const;
  qd_xcharacter_property operator~() const;

  qd_xcharacter_test* Clone() const override;

 protected:
  bool Test(std::uint32_t cp) const override;

 private:
  qd_xcharacter_category_test category_;
  qd_xcharacter_width_test width_;
  qd_xcharacter_script script_;
  qd_xbidirectional_category_test bidi_;
};

// Predefined tests. They are built at compile time, so they may be used from
// any static initialiser.
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xAnyCharacterProperty; // every code point
QD_UTILS_EXPORT extern const qd_xcharacter_category_test& qd_xAnyLetter;       // Lu Ll Lt Lm Lo
QD_UTILS_EXPORT extern const qd_xcharacter_category_test& qd_xAnyMark;         // Mn Mc Me
QD_UTILS_EXPORT extern const qd_xcharacter_category_test& qd_xAnyNumber;       // Nd Nl No
QD_UTILS_EXPORT extern const qd_xcharacter_category_test&
    qd_xAnyPunctuation;                                                     // Pc Pd Ps Pe Pi Pf Po
QD_UTILS_EXPORT extern const qd_xcharacter_category_test& qd_xAnySymbol;    // Sm Sc Sk So
QD_UTILS_EXPORT extern const qd_xcharacter_category_test& qd_xAnySeparator; // Zs Zl Zp
// Every category except Me, Cc, Co and Cn.
QD_UTILS_EXPORT extern const qd_xcharacter_category_test& qd_xAnyDefinedCharacter;
QD_UTILS_EXPORT extern const qd_xcharacter_script& qd_xKanaScript; // Hiragana, Katakana

// The C character classes over the whole code-point range.
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_alnum; // letters and Nd
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_alpha; // letters
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_cntrl; // Cc
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_digit; // Nd
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_graph; // Lu through So
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_lower; // Ll
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_print; // graph and Zs
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_punct; // marks, P*, Sm, Sc, So
QD_UTILS_EXPORT extern const qd_xspace_character_test& qd_xCtype_space;
QD_UTILS_EXPORT extern const qd_xcharacter_property& qd_xCtype_upper; // Lu
QD_UTILS_EXPORT extern const qd_xhexadecimal_character_test& qd_xCtype_xdigit;

#endif
