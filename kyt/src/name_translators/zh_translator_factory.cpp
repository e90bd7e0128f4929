/*
 * Builds the fixed list of Chinese translation pairs once and registers a single factory object
 * under each of them, so that a request for such a pair ends in a new ZHTranslator. The list is
 * the only source for registration, so a new pair is added in BuildPairs and nowhere else. The
 * factory is a function-local static: its constructor registers it and its destructor takes it out
 * of the registry again.
 */
#include "name_translators/zh_translator_factory.h"

#include "builtin_translators.h"
#include "framework/domain_from_numbers.h"
#include "framework/registry.h"
#include "name_translators/zh_singleton.h"
#include "name_translators/zh_translator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// BuildPairs passes this array with a literal length of 2, so the two must change together.
const unsigned kChineseAndEnglish[] = {QD_LANGUAGE_CHINESE, QD_LANGUAGE_ENGLISH};

QD_Text_Domain Domain(int script, int language, int scheme) {
  return DomainFromNumbers(script, language, scheme);
}

// Each of the two loop blocks gives 3 sources x 3 schemes x 2 languages = 18 pairs; with the two
// single pairs at the end that makes 38.
std::vector<qd::kyt::TranslationPair> BuildPairs() {
  const int kHani = 500, kHans = 501, kHant = 502, kLatn = 215;
  const int kZh = QD_LANGUAGE_CHINESE, kEn = QD_LANGUAGE_ENGLISH;
  const int kNative = 1999;
  std::vector<qd::kyt::TranslationPair> pairs;
  auto add = [&](const QD_Text_Domain& source, const QD_Text_Domain& target) {
    pairs.emplace_back(source, target, kChineseAndEnglish, 2);
  };
  const int sources[] = {kHani, kHans, kHant};
  // Pinyin, toned pinyin and Wade-Giles, each for Chinese and English.
  for (int source : sources) {
    for (int scheme : {300, 301, 302}) {
      for (int language : {kZh, kEn}) {
        add(Domain(source, kZh, kNative), Domain(kLatn, language, scheme));
      }
    }
  }
  // BGN, undiacritized BGN and IC: the three sources for each scheme.
  for (int scheme : {1, 101, 3}) {
    // Here the scheme is the outer loop and the source the inner one, the reverse of the block
    // above. Swapping them would change the registration order.
    for (int source : sources) {
      for (int language : {kZh, kEn}) {
        add(Domain(source, kZh, kNative), Domain(kLatn, language, scheme));
      }
    }
  }
  // Traditional to simplified characters, and the name cut into tokens.
  add(Domain(kHant, kZh, kNative), Domain(kHans, kZh, kNative));
  const QD_Text_Domain chinese(static_cast<QD_LanguageID_enum>(kZh));
  add(chinese, chinese);
  return pairs;
}

} // namespace

const std::vector<qd::kyt::TranslationPair>& ZHTranslationPairs() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<qd::kyt::TranslationPair> pairs = BuildPairs();
  return pairs;
}

ZHTranslatorFactory::ZHTranslatorFactory() {
  for (const auto& pair : ZHTranslationPairs())
    Singleton::GetTheSingleton()->RegisterFactory(pair, this);
}

ZHTranslatorFactory::~ZHTranslatorFactory() {
  Singleton::GetTheSingleton()->UnregisterFactory(this);
}

qd::kyt::Translator* ZHTranslatorFactory::CreateTranslator(const qd::kyt::TranslationPair& pair) {
  // The factory keeps no pointer to the new translator.
  return new ZHTranslator(pair);
}

void RegisterChineseNameTranslators() {
  // Called first so that the model singleton is obtained before the factory is constructed and
  // registered.
  ZHSingleton::GetTheSingleton();
  // Registered at library load, unregistered at unload.
  static ZHTranslatorFactory factory;
}

} // namespace internal
} // namespace kyt
} // namespace qd
