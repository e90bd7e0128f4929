// Popular Latin spellings of Pashto and Dari names to Arabic script with
// nothing but a transliteration model: each word of the name is decoded,
// and a name of several words keeps only each word's best reading.
// Their factories register no pair, so nothing reaches these translators
// through the registry yet.
#ifndef KYT_POPULAR_SPELLING_ARABIC_SCRIPT_FOLK_TRANSLATORS_H
#define KYT_POPULAR_SPELLING_ARABIC_SCRIPT_FOLK_TRANSLATORS_H

#include <memory>
#include <vector>

#include "framework/base_translator.h"
#include "hmm/hmm_tree_decoder.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class ArabicScriptFolkTranslator : public BaseTranslator {
 public:
  using BaseTranslator::TranslateName;

  ~ArabicScriptFolkTranslator() override;

  // One word: the decoder's readings in its order, at most the maximum. A
  // longer name: one result of confidence 1.0, the words' first readings
  // joined by single spaces. The language of origin does not matter.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
  // Appends the word's readings; the word itself, capitalised, with
  // confidence 0 when the decoder has none. Throws
  // TranslatorComputationException when the decoder fails.
  void TranslateNameToken(const qd_ustring& token, unsigned entityType, unsigned maximum,
                          std::vector<std::unique_ptr<TranslatorResult>>& results) const;

 protected:
  // Loads the singleton's model if need be (QD_KYT_FileNotFoundException
  // when it is missing) and builds the decoder over it.
  ArabicScriptFolkTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target,
                             PopularSpellingSingleton& models);

 private:
  std::unique_ptr<hmm::HMMTreeDecoder> decoder_;
};

// Over LatnPusSingleton's model.
class TranslatorLatnFolkToArabPsNative : public ArabicScriptFolkTranslator {
 public:
  TranslatorLatnFolkToArabPsNative(const QD_Text_Domain& source, const QD_Text_Domain& target);
};

// Over LatnPrsSingleton's model.
class TranslatorLatnFolkToArabPrsNative : public ArabicScriptFolkTranslator {
 public:
  TranslatorLatnFolkToArabPrsNative(const QD_Text_Domain& source, const QD_Text_Domain& target);
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
