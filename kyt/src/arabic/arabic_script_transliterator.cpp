/*
 * Persian letter shaping and vowel-mark trimming for Arabic-script schemes, chosen by the language
 * of the source domain. The letter forms are applied to the whole text after the base preparation
 * has run; the trimming works later on separate token texts.
 */
#include "arabic/arabic_script_transliterator.h"

#include "arabic/arab_singleton.h"
#include "arabic/arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

qd_ustring ArabicScriptTransliterator::preTranslateProcess(const unsigned short* name) const {
  return persianLetterForms(Transliterator::preTranslateProcess(name),
                            GetSourceDomain().getLanguage());
}

void ArabicScriptTransliterator::prepareTokenTexts(std::vector<qd_ustring>& texts) const {
  const QD_LanguageID_enum language = GetSourceDomain().getLanguage();
  // Narrower than the letter-form switch below: Pushto and Dari get the Persian letters but keep
  // their trailing vowel marks.
  if (language == QD_LANGUAGE_PERSIAN || language == QD_LANGUAGE_WESTERN_FARSI)
    ArabSingleton::removeTrailingVowelMarksFromAllEntries(texts);
}

qd_ustring ArabicScriptTransliterator::persianLetterForms(qd_ustring text,
                                                          QD_LanguageID_enum language) {
  switch (language) {
  case QD_LANGUAGE_PUSHTO:
  case QD_LANGUAGE_PERSIAN:
  case QD_LANGUAGE_DARI:
  case QD_LANGUAGE_WESTERN_FARSI: return ArabSingleton::normalizeArabicCharsToFarsi(text);
  default: return text;
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
