// Latin-to-Arabic scheme classes for Arabic, Persian, Pashto and Urdu on the
// transliterator framework. Before the scheme's letters: an "-abad" or
// "-ollah" ending becomes a token of its own and every token is lower-cased.
// After them: the article is glued back to its noun, and each token gets
// alef carriers for initial vowels, long vowels for final ones, shadda for
// geminates, sukuns where a consonant has no vowel and seated hamzas.
// Persian and Urdu also write farsi yeh and yeh-hamza. No factory registers
// these classes yet; they are built directly.
#ifndef KYT_ARABIC_LATIN_ARABIC_SCHEMES_H
#define KYT_ARABIC_LATIN_ARABIC_SCHEMES_H

#include <vector>

#include "arabic/arabic_script_transliterator.h"
#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

class Transliterator_Latn_to_Arab : public ArabicScriptTransliterator {
 public:
  using ArabicScriptTransliterator::ArabicScriptTransliterator;

  void preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
  // A hamza letter the scheme keeps as written.
  virtual bool charExceptionToFixHamzaOrthography(unsigned short unit) const;

  static qd_ustring eliminateSpuriousSukuns(const qd_ustring& text);
  static qd_ustring insertAbsentSukuns(const qd_ustring& text);
  static qd_ustring geminatesToShadda(const qd_ustring& text);
  static qd_ustring giveInitialVowelMarksALEFCarrier(const qd_ustring& text);
  static qd_ustring turnTrailingVowelMarksIntoLongVowel(const qd_ustring& text);
  qd_ustring fixHamzaOrthography(const qd_ustring& text) const;
  static void glomDefiniteArticle(std::vector<KYTToken>& tokens);
  static void separateFinalAbadOrAllah(std::vector<KYTToken>& tokens);
};

class Transliterator_Latn_to_Arab_fa : public Transliterator_Latn_to_Arab {
 public:
  using Transliterator_Latn_to_Arab::Transliterator_Latn_to_Arab;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;

  static qd_ustring HAMZAtoYEH_WITH_HAMZA(const qd_ustring& text);
  static qd_ustring FarsifyAppropriateYEHs(const qd_ustring& text);
  // The Persian step after the common ones (the Urdu classes use it too).
  static void postProcessStatic(std::vector<KYTToken>& tokens, unsigned entityType);
};

class Transliterator_Latn_to_Arab_ps : public Transliterator_Latn_to_Arab {
 public:
  using Transliterator_Latn_to_Arab::Transliterator_Latn_to_Arab;
  // Pashto writes yeh-hamza where the seat rules would not.
  bool charExceptionToFixHamzaOrthography(unsigned short unit) const override;
};

class Transliterator_Latn_to_Arab_ur : public Transliterator_Latn_to_Arab {
 public:
  using Transliterator_Latn_to_Arab::Transliterator_Latn_to_Arab;
  void postProcess(std::vector<KYTToken>& tokens, unsigned entityType) const override;
};

// Urdu by the IC tables.
class Transliterator_Latn_to_Arab_ur_ic : public Transliterator_Latn_to_Arab_ur {
 public:
  using Transliterator_Latn_to_Arab_ur::Transliterator_Latn_to_Arab_ur;
  void process(const std::vector<KYTToken>& input, unsigned entityType,
               std::vector<KYTToken>& output) const override;
};

extern const SimpleXLitMappingTable x_LATN_to_ARAB_UR_IC[];
extern const SimpleXLitMappingTable x_LATN_to_ARAB_UR_IC_INITIAL[];

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
