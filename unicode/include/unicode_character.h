// Character properties from the library's built-in character database:
// Unicode 4.0 data, except the script assignment, which is the library's
// own. Every 32-bit value has an answer; values outside the data give each
// table's missing value.
//
// These numberings are this library's and differ from the utilities'
// character database (Hiragana is 22 here).
#ifndef QD_UNICODE_UNICODE_CHARACTER_H
#define QD_UNICODE_UNICODE_CHARACTER_H

#include "qd_unicode_export.h"

enum ScriptSystem {
  kScriptNone = 0,
  kScriptSpacing,
  kScriptLatin,
  kScriptGreek,
  kScriptCyrillic,
  kScriptArmenian,
  kScriptHebrew,
  kScriptArabic,
  kScriptDevanagari,
  kScriptBengali,
  kScriptGurmukhi,
  kScriptGujarati,
  kScriptOriya,
  kScriptTamil,
  kScriptTelugu,
  kScriptKannada,
  kScriptMalayalam,
  kScriptThai,
  kScriptLao,
  kScriptTibetan,
  kScriptGeorgian,
  kScriptHangulJamoUnassigned,
  kScriptHiragana,
  kScriptKatakana,
  kScriptBopomofo,
  kScriptHan,
  kScriptHangul,
  kScriptSyriac,
  kScriptThaana,
  kScriptEthiopic,
  kScriptCherokee,
  kScriptCanadianAboriginal,
  kScriptOgham,
  kScriptRunic,
  kScriptKhmer,
  kScriptMongolian,
  kScriptYi,
  kScriptSinhala,
  kScriptMyanmar,
  kScriptOldItalic,
  kScriptGothic,
  kScriptDeseret,
  kScriptInherited,
  kScriptTagalog,
  kScriptHanunoo,
  kScriptBuhid,
  kScriptTagbanwa,
  kScriptLimbu,
  kScriptTaiLe,
  kScriptLinearB,
  kScriptUgaritic,
  kScriptShavian,
  kScriptOsmanya,
  kScriptCypriot,
  kScriptBraille,
  kScriptKanaShared
};

enum CharacterCategory {
  kCategoryLu = 0,
  kCategoryLl,
  kCategoryLt,
  kCategoryLm,
  kCategoryLo,
  kCategoryMn,
  kCategoryMc,
  kCategoryMe,
  kCategoryNd,
  kCategoryNl,
  kCategoryNo,
  kCategoryPc,
  kCategoryPd,
  kCategoryPs,
  kCategoryPe,
  kCategoryPi,
  kCategoryPf,
  kCategoryPo,
  kCategorySm,
  kCategorySc,
  kCategorySk,
  kCategorySo,
  kCategoryZs,
  kCategoryZl,
  kCategoryZp,
  kCategoryCc,
  kCategoryCf,
  kCategoryCo,
  kCategoryCs,
  kCategoryCn
};

enum CharacterWidth { kWidthN = 0, kWidthF, kWidthH, kWidthW, kWidthNa, kWidthA };

enum BidirectionalCategory {
  kBidiL = 0,
  kBidiLRE,
  kBidiLRO,
  kBidiR,
  kBidiAL,
  kBidiRLE,
  kBidiRLO,
  kBidiPDF,
  kBidiEN,
  kBidiES,
  kBidiET,
  kBidiAN,
  kBidiCS,
  kBidiNSM,
  kBidiBN,
  kBidiB,
  kBidiS,
  kBidiWS,
  kBidiON
};

enum LineBreak {
  kLineBreakBK = 0,
  kLineBreakCR,
  kLineBreakLF,
  kLineBreakCM,
  kLineBreakSG,
  kLineBreakZW,
  kLineBreakIN,
  kLineBreakGL,
  kLineBreakCB,
  kLineBreakSP,
  kLineBreakBA,
  kLineBreakBB,
  kLineBreakB2,
  kLineBreakHY,
  kLineBreakNS,
  kLineBreakOP,
  kLineBreakCL,
  kLineBreakQU,
  kLineBreakEX,
  kLineBreakID,
  kLineBreakNU,
  kLineBreakIS,
  kLineBreakSY,
  kLineBreakAL,
  kLineBreakPR,
  kLineBreakPO,
  kLineBreakSA,
  kLineBreakAI,
  kLineBreakNL,
  kLineBreakWJ,
  kLineBreakXX
};

// Bit numbers of the extended property word.
enum ExtendedUnicodeProperty {
  kASCII_Hex_Digit = 0,
  kBidi_Control,
  kDash,
  kDeprecated,
  kDiacritic,
  kExtender,
  kGrapheme_Link,
  kHex_Digit,
  kHyphen,
  kIDS_Binary_Operator,
  kIDS_Trinary_Operator,
  kIdeographic,
  kJoin_Control,
  kLogical_Order_Exception,
  kBidi_Mirrored,
  kNoncharacter_Code_Point,
  kQuotation_Mark,
  kRadical,
  kSoft_Dotted,
  kTerminal_Punctuation,
  kUnified_Ideograph,
  kSTerm,
  kVariation_Selector,
  kWhite_Space,
  kOther_Math,
  kOther_Alphabetic,
  kOther_Lowercase,
  kOther_Uppercase,
  kOther_Grapheme_Extend,
  kOther_Default_Ignorable_Code_Point,
  kOther_ID_Start
};

class QD_UNICODE_EXPORT UnicodeCharacter {
 public:
  explicit UnicodeCharacter(unsigned int codepoint);
  // The supplementary code point of a surrogate pair, else high itself.
  UnicodeCharacter(unsigned short high, unsigned short low);

  unsigned int Codepoint() const { return codepoint_; }

  static ScriptSystem GetScriptSystem(unsigned int c);
  static CharacterCategory GetCharacterCategory(unsigned int c);
  static CharacterWidth GetCharacterWidth(unsigned int c);
  static BidirectionalCategory GetBidirectionalCategory(unsigned int c);
  static LineBreak GetLineBreak(unsigned int c);
  // -1 when the code point has no such value or lies above U+FFFF.
  static int DigitValue(unsigned int c);
  static int DecimalDigitValue(unsigned int c);
  static float NumericValue(unsigned int c);
  // Bit p (taken modulo 32) of the extended property word.
  static bool HasExtendedProperty(unsigned int c, ExtendedUnicodeProperty p);
  static bool IsMirrored(unsigned int c);
  // The mirror image, or c itself when it has none.
  static unsigned int GetMirror(unsigned int c);

  ScriptSystem GetScriptSystem() const { return GetScriptSystem(codepoint_); }
  CharacterCategory GetCharacterCategory() const { return GetCharacterCategory(codepoint_); }
  CharacterWidth GetCharacterWidth() const { return GetCharacterWidth(codepoint_); }
  BidirectionalCategory GetBidirectionalCategory() const {
    return GetBidirectionalCategory(codepoint_);
  }
  LineBreak GetLineBreak() const { return GetLineBreak(codepoint_); }
  int DigitValue() const { return DigitValue(codepoint_); }
  int DecimalDigitValue() const { return DecimalDigitValue(codepoint_); }
  float NumericValue() const { return NumericValue(codepoint_); }
  unsigned int GetMirror() const { return GetMirror(codepoint_); }
  // These two keep the property word once looked up.
  bool HasExtendedProperty(ExtendedUnicodeProperty p) const;
  bool IsMirrored() const;

 private:
  unsigned int PropertyWord() const;

  unsigned int codepoint_;
  mutable bool cacheValid_;
  mutable unsigned int cachedProperties_;
};

#endif
