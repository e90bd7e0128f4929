/*
 * Builds the list of translation pairs once and registers one factory under each of them; asked
 * for a translator, the factory answers with a new JATranslator. Registration is tied to the
 * factory's lifetime through its constructor and destructor. RegisterJapaneseNameTranslators sets
 * this going by creating the static factory.
 */
#include "name_translators/ja_translator_factory.h"

#include <initializer_list>

#include "builtin_translators.h"
#include "framework/domain_from_numbers.h"
#include "framework/registry.h"
#include "name_translators/ja_singleton.h"
#include "name_translators/ja_translator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

QD_Text_Domain Domain(int script, int language, int scheme) {
  return DomainFromNumbers(script, language, scheme);
}

std::vector<qd::kyt::TranslationPair> BuildPairs() {
  const int kJa = 24, kEn = 11, kZh = 6, kKo = 26;
  const int kHira = 410, kKata = 411, kHrkt = 412, kJpan = 413;
  const int kHani = 500, kHans = 501, kHant = 502, kLatn = 215;
  const int kNative = 1999;
  static const unsigned kKanaLanguages[] = {kJa, kEn};
  static const unsigned kHiraganaLanguages[] = {kJa};
  static const unsigned kHanLanguages[] = {kJa, kZh, kKo};
  static const unsigned kJapaneseLanguages[] = {kJa, kEn, kZh, kKo};
  struct Source {
    int script;
    const unsigned* languages;
    unsigned count;
  };
  // Each count must equal the length of the array beside it, since the pointer carries no length.
  const Source sources[] = {{kKata, kKanaLanguages, 2},    {kHira, kHiraganaLanguages, 1},
                            {kHans, kHanLanguages, 3},     {kHani, kHanLanguages, 3},
                            {kHant, kHanLanguages, 3},     {kHrkt, kKanaLanguages, 2},
                            {kJpan, kJapaneseLanguages, 4}};
  std::vector<qd::kyt::TranslationPair> pairs;
  // 7 sources x 2 schemes x 2 languages give 28 pairs, and the two added after the loop make 30.
  // Katakana, for example, yields Japanese 400, English 400, Japanese 401 and English 401 before
  // Hiragana starts.
  for (const Source& s : sources) {
    // Hepburn then Kunrei, each for Japanese and English.
    for (int scheme : {400, 401}) {
      for (int language : {kJa, kEn}) {
        pairs.emplace_back(Domain(s.script, kJa, kNative), Domain(kLatn, language, scheme),
                           s.languages, s.count);
      }
    }
  }
  // The name cut into tokens, and its readings in hiragana.
  pairs.emplace_back(Domain(kHani, kJa, kNative), Domain(kHani, kJa, kNative), kHanLanguages, 3);
  pairs.emplace_back(Domain(kHani, kJa, kNative), Domain(kHira, kJa, kNative), kHiraganaLanguages,
                     1);
  return pairs;
}

} // namespace

const std::vector<qd::kyt::TranslationPair>& JATranslationPairs() {
  // Built on the first call; later calls return the same vector, so the reference stays valid
  // until static destruction.
  static const std::vector<qd::kyt::TranslationPair> pairs = BuildPairs();
  return pairs;
}

JATranslatorFactory::JATranslatorFactory() {
  for (const auto& pair : JATranslationPairs())
    Singleton::GetTheSingleton()->RegisterFactory(pair, this);
}

JATranslatorFactory::~JATranslatorFactory() {
  Singleton::GetTheSingleton()->UnregisterFactory(this);
}

qd::kyt::Translator* JATranslatorFactory::CreateTranslator(const qd::kyt::TranslationPair& pair) {
  return new JATranslator(pair);
}

// Asks for the shared data's singleton before the factory registers itself. A second call
// registers nothing more, because the static factory is constructed once.
void RegisterJapaneseNameTranslators() {
  JASingleton::GetTheSingleton();
  // Registered at library load, unregistered at unload.
  static JATranslatorFactory factory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
