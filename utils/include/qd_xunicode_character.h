// The utilities' Unicode character database: per-code-point script system,
// general category, East Asian width, bidirectional class, line-break class,
// mirror image, digit and numeric values and extended properties, for every
// 32-bit value (values above U+10FFFF answer with the defaults).
//
// The character data is that of Unicode 4.0.1. The enumerations below are
// this library's own numbering: other libraries compare against these values,
// so they never change. They are not the Unicode library's ScriptSystem and
// CharacterCategory, which number differently (Hiragana is 23 here).
#ifndef QD_XUNICODE_CHARACTER_H
#define QD_XUNICODE_CHARACTER_H

#include "qd_utils_export.h"

#include <cstdint>

enum qd_xscript_system {
  qd_xss_None = 0,    // unassigned, controls, symbols outside any script's block
  qd_xss_Common = 1,  // never produced by the table
  qd_xss_Spacing = 2, // U+0020, spacing modifiers, the spaces U+2000-U+200A, ...
  qd_xss_Latin = 3,
  qd_xss_Greek = 4,
  qd_xss_Cyrillic = 5,
  qd_xss_Armenian = 6,
  qd_xss_Hebrew = 7,
  qd_xss_Arabic = 8,
  qd_xss_Devanagari = 9,
  qd_xss_Bengali = 10,
  qd_xss_Gurmukhi = 11,
  qd_xss_Gujarati = 12,
  qd_xss_Oriya = 13,
  qd_xss_Tamil = 14,
  qd_xss_Telugu = 15,
  qd_xss_Kannada = 16,
  qd_xss_Malayalam = 17,
  qd_xss_Thai = 18,
  qd_xss_Lao = 19,
  qd_xss_Tibetan = 20,
  qd_xss_Georgian = 21,
  qd_xss_HangulFiller = 22, // unassigned positions of the Hangul jamo blocks
  qd_xss_Hiragana = 23,
  qd_xss_Katakana = 24,
  qd_xss_Bopomofo = 25,
  qd_xss_Han = 26,
  qd_xss_Hangul = 27,
  qd_xss_Syriac = 28,
  qd_xss_Thaana = 29,
  qd_xss_Ethiopic = 30,
  qd_xss_Cherokee = 31,
  qd_xss_CanadianAboriginal = 32,
  qd_xss_Ogham = 33,
  qd_xss_Runic = 34,
  qd_xss_Khmer = 35,
  qd_xss_Mongolian = 36,
  qd_xss_Yi = 37,
  qd_xss_Sinhala = 38,
  qd_xss_Myanmar = 39,
  qd_xss_OldItalic = 40,
  qd_xss_Gothic = 41,
  qd_xss_Deseret = 42,
  qd_xss_Inherited = 43, // combining marks, ZWNJ, ZWJ, negated symbols (ending in U+0338)
  qd_xss_Tagalog = 44,
  qd_xss_Hanunoo = 45,
  qd_xss_Buhid = 46,
  qd_xss_Tagbanwa = 47,
  qd_xss_Limbu = 48,
  qd_xss_TaiLe = 49,
  qd_xss_LinearB = 50,
  qd_xss_Ugaritic = 51,
  qd_xss_Shavian = 52,
  qd_xss_Osmanya = 53,
  qd_xss_Cypriot = 54,
  qd_xss_Braille = 55,
  qd_xss_KatakanaOrHiragana = 56, // prolonged-sound and voicing marks of both kana
  qd_xss_Count = 57
};

enum qd_xcharacter_category {
  qd_xcc_Lu,
  qd_xcc_Ll,
  qd_xcc_Lt,
  qd_xcc_Lm,
  qd_xcc_Lo,
  qd_xcc_Mn,
  qd_xcc_Mc,
  qd_xcc_Me,
  qd_xcc_Nd,
  qd_xcc_Nl,
  qd_xcc_No,
  qd_xcc_Pc,
  qd_xcc_Pd,
  qd_xcc_Ps,
  qd_xcc_Pe,
  qd_xcc_Pi,
  qd_xcc_Pf,
  qd_xcc_Po,
  qd_xcc_Sm,
  qd_xcc_Sc,
  qd_xcc_Sk,
  qd_xcc_So,
  qd_xcc_Zs,
  qd_xcc_Zl,
  qd_xcc_Zp,
  qd_xcc_Cc,
  qd_xcc_Cf,
  qd_xcc_Co,
  qd_xcc_Cs,
  qd_xcc_Cn,
  qd_xcc_Count
};

// East Asian Width (UAX #11).
enum qd_xcharacter_width {
  qd_xcw_N,
  qd_xcw_F,
  qd_xcw_H,
  qd_xcw_W,
  qd_xcw_Na,
  qd_xcw_A,
  qd_xcw_Count
};

// Bidirectional class (UAX #9).
enum qd_xbidirectional_category {
  qd_xbc_L,
  qd_xbc_LRE,
  qd_xbc_LRO,
  qd_xbc_R,
  qd_xbc_AL,
  qd_xbc_RLE,
  qd_xbc_RLO,
  qd_xbc_PDF,
  qd_xbc_EN,
  qd_xbc_ES,
  qd_xbc_ET,
  qd_xbc_AN,
  qd_xbc_CS,
  qd_xbc_NSM,
  qd_xbc_BN,
  qd_xbc_B,
  qd_xbc_S,
  qd_xbc_WS,
  qd_xbc_ON,
  qd_xbc_Count
};

// Line-break class (UAX #14 as of Unicode 4.0).
enum qd_xline_break {
  qd_xlb_BK,
  qd_xlb_CR,
  qd_xlb_LF,
  qd_xlb_CM,
  qd_xlb_SG,
  qd_xlb_ZW,
  qd_xlb_IN,
  qd_xlb_GL,
  qd_xlb_CB,
  qd_xlb_SP,
  qd_xlb_BA,
  qd_xlb_BB,
  qd_xlb_B2,
  qd_xlb_HY,
  qd_xlb_NS,
  qd_xlb_OP,
  qd_xlb_CL,
  qd_xlb_QU,
  qd_xlb_EX,
  qd_xlb_ID,
  qd_xlb_NU,
  qd_xlb_IS,
  qd_xlb_SY,
  qd_xlb_AL,
  qd_xlb_PR,
  qd_xlb_PO,
  qd_xlb_SA,
  qd_xlb_AI,
  qd_xlb_NL,
  qd_xlb_WJ,
  qd_xlb_XX,
  qd_xlb_Count
};

// Yes/no properties of the Unicode property lists, one bit each.
enum qd_xextended_unicode_property {
  qd_xeup_ASCII_Hex_Digit,
  qd_xeup_Bidi_Control,
  qd_xeup_Dash,
  qd_xeup_Deprecated,
  qd_xeup_Diacritic,
  qd_xeup_Extender,
  qd_xeup_Grapheme_Link,
  qd_xeup_Hex_Digit,
  qd_xeup_Hyphen,
  qd_xeup_IDS_Binary_Operator,
  qd_xeup_IDS_Trinary_Operator,
  qd_xeup_Ideographic,
  qd_xeup_Join_Control,
  qd_xeup_Logical_Order_Exception,
  qd_xeup_Bidi_Mirrored,
  qd_xeup_Noncharacter_Code_Point,
  qd_xeup_Quotation_Mark,
  qd_xeup_Radical,
  qd_xeup_Soft_Dotted,
  qd_xeup_Terminal_Punctuation,
  qd_xeup_Unified_Ideograph,
  qd_xeup_STerm,
  qd_xeup_Variation_Selector,
  qd_xeup_White_Space,
  qd_xeup_Count
};

inline bool qd_xis_high_surrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool qd_xis_low_surrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point of a valid surrogate pair; otherwise the first unit.
inline std::uint32_t qd_xutf16c_to_utf32c(std::uint32_t first, std::uint32_t second) {
  if (qd_xis_high_surrogate(first) && qd_xis_low_surrogate(second))
    return (first - 0xD800) * 0x400 + (second - 0xDC00) + 0x10000;
  return first;
}

// One code point with the lookups as members; every lookup also exists as a
// static function of a code point. No lookup fails.
class QD_UTILS_EXPORT qd_xunicode_character {
 public:
  explicit qd_xunicode_character(std::uint32_t code_point) : cp_(code_point) {}
  // A surrogate pair is combined; otherwise the first unit is taken.
  qd_xunicode_character(std::uint16_t first, std::uint16_t second)
      : cp_(qd_xutf16c_to_utf32c(first, second)) {}

  static qd_xscript_system GetScriptSystem(std::uint32_t cp);
  static qd_xcharacter_category GetCharacterCategory(std::uint32_t cp);
  static qd_xcharacter_width GetCharacterWidth(std::uint32_t cp);
  static qd_xbidirectional_category GetBidirectionalCategory(std::uint32_t cp);
  static qd_xline_break GetLineBreak(std::uint32_t cp);
  // The mirror image, or cp itself when it has none.
  static std::uint32_t GetMirror(std::uint32_t cp);
  static bool HasExtendedProperty(std::uint32_t cp, qd_xextended_unicode_property property);
  static bool IsMirrored(std::uint32_t cp);
  // 0-9, or -1 for none (always -1 above U+FFFF).
  static signed char DecimalDigitValue(std::uint32_t cp);
  static signed char DigitValue(std::uint32_t cp);
  // The numeric value, or -1.0 for none (always -1.0 above U+FFFF).
  static float NumericValue(std::uint32_t cp);

  qd_xscript_system GetScriptSystem() const { return GetScriptSystem(cp_); }
  qd_xcharacter_category GetCharacterCategory() const { return GetCharacterCategory(cp_); }
  qd_xcharacter_width GetCharacterWidth() const { return GetCharacterWidth(cp_); }
  qd_xbidirectional_category GetBidirectionalCategory() const {
    return GetBidirectionalCategory(cp_);
  }
  qd_xline_break GetLineBreak() const { return GetLineBreak(cp_); }
  std::uint32_t GetMirror() const { return GetMirror(cp_); }
  bool HasExtendedProperty(qd_xextended_unicode_property property) const {
    return HasExtendedProperty(cp_, property);
  }
  bool IsMirrored() const { return IsMirrored(cp_); }
  signed char DecimalDigitValue() const { return DecimalDigitValue(cp_); }
  signed char DigitValue() const { return DigitValue(cp_); }
  float NumericValue() const { return NumericValue(cp_); }
  std::uint32_t Codepoint() const { return cp_; }

 private:
  std::uint32_t cp_;
};

#endif
