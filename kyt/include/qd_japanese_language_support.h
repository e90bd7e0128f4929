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

class QD_JapaneseMorpheme;
class QD_JapaneseMorphemeAllocator;
class QD_SegmentationTheory;
class QD_TokenAllocator;
class QD_XMA_Result_Allocator;
class QD_YZT_SegmentationTheory;

class QD_KYT_EXPORT QD_JapaneseLanguageSupport {
 public:
  // Each analyzer owns one, built from its options: the option bits that
  // every morpheme carries come from here, and so do the morphemes for
  // text that no dictionary knows.
  explicit QD_JapaneseLanguageSupport(const QD_YZT_InstanceOptions& options);
  virtual ~QD_JapaneseLanguageSupport();
  QD_JapaneseLanguageSupport(const QD_JapaneseLanguageSupport&) = delete;
  QD_JapaneseLanguageSupport& operator=(const QD_JapaneseLanguageSupport&) = delete;

  // A morpheme over the text of a dictionary hit, whose value designates
  // one analysis record; the option bits are stored in it.
  virtual QD_JapaneseMorpheme* CreateMorpheme(const unsigned short* text,
                                              const QD_Dictionary::WordInfo& info,
                                              QD_JapaneseMorphemeAllocator* allocator) const;
  // Morphemes for unknown text from its start, one per run of one class;
  // count holds the room of out on entry and the number made on return.
  // mark becomes every morpheme's compound mark.
  virtual void CreateUnknownMorphemes(const unsigned short* text, unsigned length,
                                      QD_JapaneseMorpheme** out, unsigned& count,
                                      QD_JapaneseMorphemeAllocator* allocator, bool mark) const;
  // Morphemes of the words between white-space units, from the start.
  virtual void CreateWhitespaceDelimitedMorphemes(const unsigned short* text, unsigned length,
                                                  QD_JapaneseMorpheme** out, unsigned& count,
                                                  QD_JapaneseMorphemeAllocator* allocator,
                                                  bool mark) const;
  virtual QD_JapaneseMorpheme* CreateSeparatorMorpheme(
      const unsigned short* text, unsigned length, QD_JapaneseMorphemeAllocator* allocator) const;
  // A morpheme from explicit values; pattern is a byte string [n, len1, ...,
  // lenn] of component lengths, or null for none.
  virtual QD_JapaneseMorpheme* CreateMorpheme(const unsigned short* text, unsigned length,
                                              unsigned pos, unsigned subpos, unsigned conjug,
                                              unsigned flags, const unsigned char* pattern,
                                              QD_JapaneseMorphemeAllocator* allocator) const;
  // 1, the analyzer framework's code for Japanese.
  virtual unsigned Language() const;
  // The two costs differ by at most 2.
  virtual bool CostAlmostTheSame(unsigned a, unsigned b) const;
  // The best of n (1 to the beam width of 23) equally cheap theories: by
  // word frequency, else by length; null when n is 0. More than 23
  // theories are refused with std::invalid_argument.
  virtual QD_YZT_SegmentationTheory* TieBreak(QD_YZT_SegmentationTheory* const* theories,
                                              unsigned n) const;
  // Theories of another analyzer: no decision (null).
  virtual QD_SegmentationTheory* TieBreak(QD_SegmentationTheory* const* theories, unsigned n) const;
  virtual QD_JapaneseMorphemeAllocator* CreateMorphemeAllocator(unsigned n) const;
  virtual void DeleteMorphemeAllocator(QD_JapaneseMorphemeAllocator* allocator) const;
  virtual QD_XMA_Result_Allocator* CreateResultAllocator(unsigned n) const;
  virtual void DeleteResultAllocator(QD_XMA_Result_Allocator* allocator) const;
  virtual QD_TokenAllocator* CreateTokenAllocator(unsigned n) const;
  virtual void DeleteTokenAllocator(QD_TokenAllocator* allocator) const;

  // A lone middle dot, with the katakana-unknown record.
  QD_JapaneseMorpheme* CreateMiddleDotMorpheme(const unsigned short* text,
                                               QD_JapaneseMorphemeAllocator* allocator) const;
  // The unit belongs in segmentable text under the current option bits.
  bool IsSegmentable(unsigned short unit) const;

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
  // The tie-breaks, at most 23 theories each.
  virtual QD_YZT_SegmentationTheory* Frequency_TieBreak(QD_YZT_SegmentationTheory* const* theories,
                                                        unsigned n) const;
  virtual QD_YZT_SegmentationTheory* Length_TieBreak(QD_YZT_SegmentationTheory* const* theories,
                                                     unsigned n) const;

  uint32_t m_OptionBits = 0;
};

#endif
