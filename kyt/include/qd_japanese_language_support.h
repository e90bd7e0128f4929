// The Japanese analyzer's character tests: every decision about one UTF-16
// code unit (kanji, kana, Latin, numerals, joiners, separators, halfwidth
// voiced marks, units allowed in user words) goes through these static
// functions, so the dictionaries, the lattice and the readings agree. They
// see a supplementary character as its two surrogate units. The tests that
// rest on Unicode properties use ICU's data; the rest are fixed lists.
#ifndef QD_JAPANESE_LANGUAGE_SUPPORT_H
#define QD_JAPANESE_LANGUAGE_SUPPORT_H

#include "qd_dictionary.h"
#include "qd_kyt_export.h"
#include "qd_xcharprops.h"
#include "qd_yzt_instance_options.h"

#include <cstdint>

class QD_KYT_EXPORT QD_JapaneseLanguageSupport {
 public:
  // Each analyzer owns one, built from its options: the option bits that
  // every morpheme carries come from here.
  explicit QD_JapaneseLanguageSupport(const QD_YZT_InstanceOptions& options);

  // Recomputes the option bits: 0x1 SeparateNumbersFromCounters off, 0x2
  // FavorUserDictionary, 0x4 NormalizeResultToken, 0x8
  // SeparatePlaceNameFromSuffix, 0x10 IgnoreSeparators, 0x20
  // SegmentNonJapanese, 0x40 WhitespaceTokenization, 0x80
  // ForeignWhitespaceTokenization.
  void SetOptionBits(const QD_YZT_InstanceOptions& options);
  uint32_t GetOptionBits() const { return m_OptionBits; }

  // The three middle dots: U+30FB, U+00B7, U+FF65.
  static const unsigned short* GetMandatorySeparators(unsigned* length);
  // U+3000, U+0020, U+000A, U+000D, U+0009, U+00A0, U+0085, U+2028.
  static const unsigned short* GetOptionalSeparators(unsigned* length);
  // The mandatory list followed by the optional list.
  static const unsigned short* GetAllSeparators(unsigned* length);

  static bool IsCJKIdeographicCharacter(unsigned short unit);
  static bool IsHiraganaCharacter(unsigned short unit);
  static bool IsKatakanaCharacter(unsigned short unit);
  static bool IsLatinCharacter(unsigned short unit);
  static bool IsPunctuation(unsigned short unit);
  static bool IsPunctuationOrSymbol(unsigned short unit);
  static bool IsWhiteSpace(unsigned short unit);
  static bool IsNewlineCharacter(unsigned short unit);
  static bool IsGreekCharacter(unsigned short unit);
  static bool IsCyrillicCharacter(unsigned short unit);
  static bool IsPrivateUseCharacter(unsigned short unit);
  static bool IsHighSurrogate(unsigned short unit);
  static bool IsLowSurrogate(unsigned short unit);
  static bool IsSurrogatePairCharacter(unsigned short unit);
  static bool IsMiddleDotCharacter(unsigned short unit);
  static bool IsSmallHiraganaCharacter(unsigned short unit);
  static bool IsSmallKatakanaCharacter(unsigned short unit);
  // Units that cannot begin a katakana (hiragana) word.
  static bool IsInvalidStartKatakanaCharacter(unsigned short unit);
  static bool IsInvalidStartHiraganaCharacter(unsigned short unit);
  static bool IsHalfwidthVoicedMark(unsigned short unit);
  static bool IsHalfwidthKatakanaPreVoicedMark(unsigned short unit);
  static bool IsHalfwidthKatakanaPreSemiVoicedMark(unsigned short unit);
  // b is the voiced mark after a unit that takes it, or the semi-voiced
  // mark after one that takes that.
  static bool IsValidHalfwidthKatakanaVoicedMarkPair(unsigned short a, unsigned short b);
  // The ASCII and fullwidth digits and 30 kanji numerals (not U+3007).
  static bool IsNumericCharacter(unsigned short unit);
  static bool IsNumericJoinCharacter(unsigned short unit);
  static bool IsWordJoinCharacter(unsigned short unit);
  static bool IsAllowedInUserDictionaryCharacter(unsigned short unit);
  // Membership in m_yxr_Separators: false for every unit until the set is
  // filled.
  static bool IsSeparator(unsigned short unit);
  // U+30A1..U+30F3 down by 0x60, U+30FD and U+30FE to U+309D and U+309E;
  // every other unit unchanged.
  static unsigned short KatakanaToHiragana(unsigned short unit);

  // The control set (general category Cc), which types a lone unit as
  // control, and the kana set (Hiragana and Katakana, with the marks shared
  // by both), which rejects one-unit kana parts of compounds.
  static const qd_xcharacter_test& GetControlCharacters();
  static const qd_xcharacter_test& GetKanaCharacters();

  // Fills m_yxr_Separators with the eleven units of GetAllSeparators once;
  // later calls do nothing. The first coordinator calls it under its mutex,
  // before any analyzer reads the set.
  static void FillSeparators();

  // The separator set of the whole process, as the input filter of a
  // lookup options object; empty until FillSeparators.
  static QD_LookupOptions m_yxr_Separators;

 private:
  uint32_t m_OptionBits = 0;
};

#endif
