// The base of the scheme transliterators of the Arabic-script languages
// (Arabic, Pushto, Persian, Urdu, Dari and Western Farsi), in both
// directions: what these languages add to the transliterator framework's
// pipeline, which knows no language of its own.
#ifndef KYT_ARABIC_ARABIC_SCRIPT_TRANSLITERATOR_H
#define KYT_ARABIC_ARABIC_SCRIPT_TRANSLITERATOR_H

#include <vector>

#include "qd_language_names.h"
#include "qd_ustring.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

class ArabicScriptTransliterator : public Transliterator {
 public:
  using Transliterator::Transliterator;

  // The framework's preparation, then the Persian letter forms of the
  // source language.
  qd_ustring preTranslateProcess(const unsigned short* name) const override;

  // For Pushto, Persian, Dari and Western Farsi the Persian letter forms
  // (ArabSingleton::normalizeArabicCharsToFarsi); other languages' text is
  // returned unchanged. Translators of these languages that are no scheme
  // transliterator call it on the base translator's preparation.
  static qd_ustring persianLetterForms(qd_ustring text, QD_LanguageID_enum language);

 protected:
  // Persian and Western Farsi tokens lose their trailing vowel marks
  // (ArabSingleton::removeTrailingVowelMarksFromAllEntries).
  void prepareTokenTexts(std::vector<qd_ustring>& texts) const override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
