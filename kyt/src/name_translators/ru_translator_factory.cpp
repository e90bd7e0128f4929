/*
 * Builds the pair list once, on first use, and puts a single factory object in the registry under
 * each pair of it. RegisterRussianNameTranslators fetches the model singleton and then constructs
 * the static factory, whose constructor registers and whose destructor unregisters. A later
 * request arrives at the factory as a pair and is answered with a new RUTranslator.
 */
#include "name_translators/ru_translator_factory.h"

#include "builtin_translators.h"
#include "framework/registry.h"
#include "name_translators/ru_singleton.h"
#include "name_translators/ru_translator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// The pairs are given a pointer to this array; its static storage keeps the pointer valid whether
// or not they copy the contents.
const unsigned kRussianAndEnglish[] = {QD_LANGUAGE_RUSSIAN, QD_LANGUAGE_ENGLISH};

std::vector<qd::kyt::TranslationPair> BuildPairs() {
  const QD_Text_Domain russian(QD_LANGUAGE_RUSSIAN); // (220, 41, 1999)
  std::vector<qd::kyt::TranslationPair> pairs;
  for (int scheme : {3, 1, 101, 16}) {
    pairs.emplace_back(russian,
                       QD_Text_Domain(QD_ISO15924_Latn, QD_LANGUAGE_ENGLISH,
                                      static_cast<QD_Xlit_Scheme_enum>(scheme)),
                       kRussianAndEnglish, 2);
  }
  pairs.emplace_back(russian, russian, kRussianAndEnglish, 2);
  return pairs;
}

} // namespace

const std::vector<qd::kyt::TranslationPair>& RUTranslationPairs() {
  static const std::vector<qd::kyt::TranslationPair> pairs = BuildPairs();
  return pairs;
}

RUTranslatorFactory::RUTranslatorFactory() {
  for (const auto& pair : RUTranslationPairs())
    Singleton::GetTheSingleton()->RegisterFactory(pair, this);
}

RUTranslatorFactory::~RUTranslatorFactory() {
  Singleton::GetTheSingleton()->UnregisterFactory(this);
}

qd::kyt::Translator* RUTranslatorFactory::CreateTranslator(const qd::kyt::TranslationPair& pair) {
  return new RUTranslator(pair);
}

void RegisterRussianNameTranslators() {
  RUSingleton::GetTheSingleton();
  // Registered at library load, unregistered at unload.
  static RUTranslatorFactory factory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
