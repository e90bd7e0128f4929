// The popular-spelling family as the library loads it: the six model
// singletons, then the factories, the Korean, Chinese and Arabic ones
// registering their pairs, the Pashto and Dari ones none.
#include "popular_spelling/popular_spelling_factories.h"

#include <vector>

#include "builtin_translators.h"
#include "framework/registry.h"
#include "popular_spelling/latin_arabic_folk_translator.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "qd_iso15924.h"

namespace qd {
namespace kyt {
namespace internal {

void RegisterFolkPairs(TranslatorFactory& factory, int script, int language,
                       std::initializer_list<unsigned> languagesOfOrigin) {
  const std::vector<unsigned> languages(languagesOfOrigin);
  const QD_Text_Domain target(static_cast<QD_ISO15924_Code_enum>(script),
                              static_cast<QD_LanguageID_enum>(language),
                              static_cast<QD_Xlit_Scheme_enum>(1999));
  for (int sourceLanguage : {language, static_cast<int>(QD_LANGUAGE_ENGLISH)}) {
    const QD_Text_Domain source(QD_ISO15924_Latn, static_cast<QD_LanguageID_enum>(sourceLanguage),
                                static_cast<QD_Xlit_Scheme_enum>(1997));
    Singleton::GetTheSingleton()->RegisterFactory(
        qd::kyt::TranslationPair(source, target, languages.data(),
                                 static_cast<unsigned>(languages.size())),
        &factory);
  }
}

void RegisterPopularSpellingTranslators() {
  CreatePopularSpellingSingletons();
  // Registered at library load, unregistered at unload.
  static LatnToHangKorFolkTranslatorFactory latnToHangKorFactory;
  static LatnToHaniZhoFolkTranslatorFactory latnToHaniZhoFactory;
  static LatnToArabArFolkTranslatorFactory latnToArabArFactory;
  static LatnToArabPsFolkTranslatorFactory latnToArabPsFactory;
  static LatnToArabPrsFolkTranslatorFactory latnToArabPrsFactory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
