// The instance side of the Japanese language support: the option bits that
// the morphemes and theories read instead of the whole options record, the
// test of which units belong in segmentable text, and the allocators an
// analyzer makes through it. The morphemes it makes are in
// japanese_support_morphemes.cpp, the tie-breaks in japanese_tie_breaks.cpp.
#include "qd_japanese_language_support.h"

#include "ja_analyzer/japanese_morpheme.h"
#include "qd_token_allocator.h"
#include "qd_xma_result_allocator.h"

#include <cstdlib>

QD_JapaneseLanguageSupport::QD_JapaneseLanguageSupport(const QD_YZT_InstanceOptions& options) {
  SetOptionBits(options);
}

QD_JapaneseLanguageSupport::~QD_JapaneseLanguageSupport() = default;

void QD_JapaneseLanguageSupport::SetOptionBits(const QD_YZT_InstanceOptions& options) {
  uint32_t bits = 0;
  if (!options.SeparateNumbersFromCounters) bits |= 0x1;
  if (options.FavorUserDictionary) bits |= 0x2;
  if (options.NormalizeResultToken) bits |= 0x4;
  if (options.SeparatePlaceNameFromSuffix) bits |= 0x8;
  if (options.IgnoreSeparators) bits |= 0x10;
  if (options.SegmentNonJapanese) bits |= 0x20;
  if (options.WhitespaceTokenization) bits |= 0x40;
  if (options.ForeignWhitespaceTokenization) bits |= 0x80;
  m_OptionBits = bits;
}

unsigned QD_JapaneseLanguageSupport::Language() const { return 1; }

bool QD_JapaneseLanguageSupport::IsSegmentable(unsigned short unit) const {
  if (IsCJKIdeographicCharacter(unit) || IsHiraganaCharacter(unit) || IsKatakanaCharacter(unit) ||
      IsLatinCharacter(unit))
    return true;
  if ((m_OptionBits & 0x10) && IsSeparator(unit)) return true;
  if ((m_OptionBits & 0x80) && IsPunctuationOrSymbol(unit)) return true;
  return IsNumericCharacter(unit) || IsNumericJoinCharacter(unit) || IsWordJoinCharacter(unit) ||
         IsAllowedInUserDictionaryCharacter(unit) || IsSurrogatePairCharacter(unit);
}

bool QD_JapaneseLanguageSupport::CostAlmostTheSame(unsigned a, unsigned b) const {
  return (a > b ? a - b : b - a) <= 2;
}

QD_JapaneseMorphemeAllocator* QD_JapaneseLanguageSupport::CreateMorphemeAllocator(
    unsigned n) const {
  return new QD_JapaneseMorphemeAllocator(n);
}

void QD_JapaneseLanguageSupport::DeleteMorphemeAllocator(
    QD_JapaneseMorphemeAllocator* allocator) const {
  delete allocator;
}

QD_XMA_Result_Allocator* QD_JapaneseLanguageSupport::CreateResultAllocator(unsigned n) const {
  return new QD_XMA_Result_Allocator(n);
}

void QD_JapaneseLanguageSupport::DeleteResultAllocator(QD_XMA_Result_Allocator* allocator) const {
  delete allocator;
}

QD_TokenAllocator* QD_JapaneseLanguageSupport::CreateTokenAllocator(unsigned n) const {
  return new QD_TokenAllocator(n);
}

// The token allocator's ten pools are its members, destroyed with it.
void QD_JapaneseLanguageSupport::DeleteTokenAllocator(QD_TokenAllocator* allocator) const {
  delete allocator;
}
