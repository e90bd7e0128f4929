// The factory of the Chinese name translators and the 38 translation pairs
// it serves, in registration order.
#ifndef KYT_NAME_TRANSLATORS_ZH_TRANSLATOR_FACTORY_H
#define KYT_NAME_TRANSLATORS_ZH_TRANSLATOR_FACTORY_H

#include <vector>

#include "framework/registered_singleton.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

// Every pair carries the languages of origin {6, 11}.
const std::vector<qd::kyt::TranslationPair>& ZHTranslationPairs();

class ZHTranslatorFactory : public TranslatorFactory {
 public:
  // Registers the factory under every pair of ZHTranslationPairs, in order.
  ZHTranslatorFactory();
  ~ZHTranslatorFactory() override;
  // A new ZHTranslator; its constructor's exceptions pass to the caller.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
