// The factory of the Arabic name translators and the 27 translation pairs
// it serves, in registration order.
#ifndef KYT_ARABIC_NAMES_AR_TRANSLATOR_FACTORY_H
#define KYT_ARABIC_NAMES_AR_TRANSLATOR_FACTORY_H

#include <vector>

#include "framework/registered_singleton.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

// Arabic script (160, 2, 1999) to Latin (215) in Arabic and then English
// for the schemes 0 to 5, 101, 102 and 1997, with the languages {2, 11};
// Latin in the schemes 2, 1, 5 and 4, Arabic and then English, to Arabic
// script, with {2}; Arabic script to itself, with {2, 11}.
const std::vector<qd::kyt::TranslationPair>& ARTranslationPairs();

class ARTranslatorFactory : public TranslatorFactory {
 public:
  // Registers the factory under every pair of ARTranslationPairs, in order.
  ARTranslatorFactory();
  ~ARTranslatorFactory() override;
  // A new ARTranslator; its constructor's exceptions pass to the caller.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
