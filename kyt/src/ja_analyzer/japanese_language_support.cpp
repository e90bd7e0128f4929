// The instance side of the Japanese language support: the option bits that
// the morphemes and theories read instead of the whole options record.
#include "qd_japanese_language_support.h"

QD_JapaneseLanguageSupport::QD_JapaneseLanguageSupport(const QD_YZT_InstanceOptions& options) {
  SetOptionBits(options);
}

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
