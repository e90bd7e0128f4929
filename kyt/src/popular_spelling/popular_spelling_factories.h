// The language factories of the popular-spelling translators. The Korean
// and Chinese ones register their pairs when constructed; the Pashto and
// Dari ones register nothing, so the registry never hands out their
// translators (tests and a future registration use the objects directly).
#ifndef KYT_POPULAR_SPELLING_POPULAR_SPELLING_FACTORIES_H
#define KYT_POPULAR_SPELLING_POPULAR_SPELLING_FACTORIES_H

#include <initializer_list>

#include "framework/registered_singleton.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

// Registers the factory for the popular spellings (Latin, scheme 1997) of
// the language and of English to the language's native script (scheme
// 1999), in that order, each pair with the languages of origin.
void RegisterFolkPairs(TranslatorFactory& factory, int script, int language,
                       std::initializer_list<unsigned> languagesOfOrigin);

class LatnToHangKorFolkTranslatorFactory : public TranslatorFactory {
 public:
  LatnToHangKorFolkTranslatorFactory();
  ~LatnToHangKorFolkTranslatorFactory() override;
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

class LatnToHaniZhoFolkTranslatorFactory : public TranslatorFactory {
 public:
  LatnToHaniZhoFolkTranslatorFactory();
  ~LatnToHaniZhoFolkTranslatorFactory() override;
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

class LatnToArabPsFolkTranslatorFactory : public TranslatorFactory {
 public:
  LatnToArabPsFolkTranslatorFactory() = default;
  ~LatnToArabPsFolkTranslatorFactory() override;
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

class LatnToArabPrsFolkTranslatorFactory : public TranslatorFactory {
 public:
  LatnToArabPrsFolkTranslatorFactory() = default;
  ~LatnToArabPrsFolkTranslatorFactory() override;
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
