// The translators the library ships, registered from one ordered list in
// builtin_translators.cpp while the library loads: one function per
// family of translators, each defined in its subsystem's folder. A new
// subsystem declares its function here and adds its line to the list.
#ifndef KYT_BUILTIN_TRANSLATORS_H
#define KYT_BUILTIN_TRANSLATORS_H

namespace qd {
namespace kyt {
namespace internal {

// Called by TranslatorFactory::Create, so that every link of the library,
// the static one included, keeps the list and through it every translator.
void LinkBuiltInTranslators();

// korean/: the Hangul, Hanja and mixed-script schemes to Latin, the engine
// to Hangul, and the Latin-to-Hangul schemes.
void RegisterKoreanTranslators();
// translit/: the Latin-to-English and BGN-to-und_bgn chain translators.
void RegisterLatinChainTranslators();
// translit/: the four Russian Cyrillic schemes.
void RegisterRussianCyrillicSchemes();
// translit/: the Chinese telegraph code, both ways.
void RegisterTelegraphCodeSchemes();
// popular_spelling/: the popular-spelling model singletons, the Latin-to-
// Hangul and Latin-to-Han translators, and the Pashto and Dari factories
// (which register no pair).
void RegisterPopularSpellingTranslators();
// name_translators/: the Chinese name translators' model singleton and
// their factory with its 38 pairs.
void RegisterChineseNameTranslators();
// name_translators/: the Russian name translators' model singleton and
// their factory with its five pairs.
void RegisterRussianNameTranslators();
// arabic_names/: the Arabic models singleton and the Arabic name
// translators' factory with its 27 pairs.
void RegisterArabicNameTranslators();

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
