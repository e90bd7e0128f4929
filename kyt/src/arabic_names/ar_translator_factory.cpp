/*
 * Announces to the translator registry which domain pairs the Arabic name translator serves, and
 * builds a translator when one is requested. The pair list is built once and shared; the factory's
 * constructor registers itself under every pair in it, and its destructor withdraws it.
 */
#include "arabic_names/ar_translator_factory.h"

#include "arabic_names/ar_singleton.h"
#include "arabic_names/ar_translator.h"
#include "builtin_translators.h"
#include "framework/registry.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned kArabicAndEnglish[] = {QD_LANGUAGE_ARABIC, QD_LANGUAGE_ENGLISH};
const unsigned kArabicOnly[] = {QD_LANGUAGE_ARABIC};

QD_Text_Domain Latin(unsigned language, int scheme) {
  return QD_Text_Domain(QD_ISO15924_Latn, static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

// Makes 9 x 2 pairs out of Arabic script, 4 x 2 back into it and one within it, 27 in all. The way
// back has only the Latin schemes that ARSingleton::Transliterate accepts as a source.
std::vector<qd::kyt::TranslationPair> BuildPairs() {
  const QD_Text_Domain arabic(QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, QD_XLIT_SCHEME_NATIVE);
  std::vector<qd::kyt::TranslationPair> pairs;
  for (int scheme : {0, 1, 2, 3, 4, 5, 101, 102, 1997}) {
    for (unsigned language : {QD_LANGUAGE_ARABIC, QD_LANGUAGE_ENGLISH})
      pairs.emplace_back(arabic, Latin(language, scheme), kArabicAndEnglish, 2);
  }
  for (int scheme : {2, 1, 5, 4}) {
    for (unsigned language : {QD_LANGUAGE_ARABIC, QD_LANGUAGE_ENGLISH})
      pairs.emplace_back(Latin(language, scheme), arabic, kArabicOnly, 1);
  }
  pairs.emplace_back(arabic, arabic, kArabicAndEnglish, 2);
  return pairs;
}

} // namespace

const std::vector<qd::kyt::TranslationPair>& ARTranslationPairs() {
  static const std::vector<qd::kyt::TranslationPair> pairs = BuildPairs();
  return pairs;
}

ARTranslatorFactory::ARTranslatorFactory() {
  // The registry is given this very object, so it must stay in place until the destructor has
  // unregistered it.
  for (const auto& pair : ARTranslationPairs())
    Singleton::GetTheSingleton()->RegisterFactory(pair, this);
}

ARTranslatorFactory::~ARTranslatorFactory() {
  Singleton::GetTheSingleton()->UnregisterFactory(this);
}

qd::kyt::Translator* ARTranslatorFactory::CreateTranslator(const qd::kyt::TranslationPair& pair) {
  // The first translator made loads the models, so exceptions from that loading leave through
  // here.
  return new ARTranslator(pair);
}

void RegisterArabicNameTranslators() {
  // The models singleton first, so that an environment opened later gives
  // it the root.
  ARSingleton::GetTheSingleton();
  // Registered at library load, unregistered at unload.
  static ARTranslatorFactory theFactory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
