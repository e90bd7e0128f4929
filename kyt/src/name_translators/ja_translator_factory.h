// The factory of the Japanese name translators and the 30 translation pairs
// it serves, in registration order.
#ifndef KYT_NAME_TRANSLATORS_JA_TRANSLATOR_FACTORY_H
#define KYT_NAME_TRANSLATORS_JA_TRANSLATOR_FACTORY_H

#include <vector>

#include "framework/registered_singleton.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

// Katakana and Japanese-syllabary sources carry the languages {24, 11},
// Hiragana {24}, Han {24, 6, 26} and Japanese {24, 11, 6, 26}; the Han to
// hiragana pair carries {24}.
const std::vector<qd::kyt::TranslationPair>& JATranslationPairs();

class JATranslatorFactory : public TranslatorFactory {
 public:
  // Registers the factory under every pair of JATranslationPairs, in order.
  JATranslatorFactory();
  ~JATranslatorFactory() override;
  // A new JATranslator; its constructor's exceptions pass to the caller.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
