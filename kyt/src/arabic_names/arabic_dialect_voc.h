// The translator that vocalises an Arabic-script name of one of the
// Arabic-script languages into the same script, through the
// diacritisation service, one result of equal confidence per candidate.
//
// The library registers its factory under no pair: a deployment that wants
// the translator registers TheArabicDialectVocFactory() with the registry
// under the pairs it should serve.
//
// Option bits read: 0x1 vocalise (only for an Urdu target language or the
// target scheme 199), 0x8 strip the vowel marks the name has first, 0x80
// let the n-gram model vocalise words the dictionaries lack.
#ifndef KYT_ARABIC_NAMES_ARABIC_DIALECT_VOC_H
#define KYT_ARABIC_NAMES_ARABIC_DIALECT_VOC_H

#include <memory>
#include <vector>

#include "framework/base_translator.h"
#include "framework/registered_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

class ArabicDialectVoc : public BaseTranslator {
 public:
  ArabicDialectVoc(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : BaseTranslator(source, target) {}
  using BaseTranslator::TranslateName;

  // The base's preparation, then the Persian letter forms of Pushto,
  // Persian, Dari and Western Farsi names.
  qd_ustring preTranslateProcess(const unsigned short* name) const override;
  void TranslateName(const unsigned short* name, unsigned entityType, unsigned languageOfOrigin,
                     unsigned capacity,
                     std::vector<std::unique_ptr<TranslatorResult>>& results) const override;
};

class ArabicDialectVocFactory : public TranslatorFactory {
 public:
  ArabicDialectVocFactory() = default;
  // Removes whatever registrations a deployment made of it.
  ~ArabicDialectVocFactory() override;
  // A new translator for the pair (options 391), owned by the caller.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

// The library's one factory object.
ArabicDialectVocFactory& TheArabicDialectVocFactory();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
