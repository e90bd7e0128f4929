// Two Latin-to-Latin translators without tables of their own: the chain that
// standardises an Arabic name written in ordinary Latin letters (folk
// spelling to Arabic script, then Arabic script to Latin by a scheme), and
// the one that takes the diacritics off a BGN name.
#ifndef KYT_TRANSLIT_LATIN_CHAIN_TRANSLATORS_H
#define KYT_TRANSLIT_LATIN_CHAIN_TRANSLATORS_H

#include <memory>
#include <string>
#include <vector>

#include "framework/base_translator.h"
#include "qd_kyt_translator_factory.h"

namespace qd {
namespace kyt {
namespace internal {

class TranslatorLatnNativeToLatnEn : public BaseTranslator {
 public:
  using BaseTranslator::TranslateName;

  // Creates both stages through a factory handle. A stage that cannot be
  // created is reported on standard error and left null (the second one
  // too when the first fails); translating then throws: the stage's
  // QD_KYT_FileNotFoundException when its data is missing, so the caller
  // learns which file, otherwise TranslatorComputationException.
  TranslatorLatnNativeToLatnEn(const QD_Text_Domain& source, const QD_Text_Domain& target);
  ~TranslatorLatnNativeToLatnEn() override;

  // The first Arabic spelling of the first stage, translated by the second
  // stage; the name itself with confidence 0.0 when the first stage finds
  // no spelling.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;

  // The stages' domains: folk Latin spelling of Arabic to Arabic script,
  // and Arabic script to Latin by the target's scheme.
  static QD_Text_Domain FolkSpellingDomain();
  static QD_Text_Domain ArabicDomain();

 private:
  std::unique_ptr<qd::kyt::TranslatorFactory> factory_;
  std::unique_ptr<BaseTranslator> first_;
  std::unique_ptr<BaseTranslator> second_;
  // Why a stage is missing: the stage's own message, and whether it was a
  // missing data file.
  std::string stageFailure_;
  bool stageFileMissing_ = false;
};

class TranslatorLatnBgnToLatnUndBgn : public BaseTranslator {
 public:
  using BaseTranslator::TranslateName;

  TranslatorLatnBgnToLatnUndBgn(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : BaseTranslator(source, target) {}

  // Exactly one result, the name without its diacritics, confidence 1.0.
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
