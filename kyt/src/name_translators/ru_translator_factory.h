// The factory of the Russian name translators and the five translation
// pairs it serves, in registration order.
#ifndef KYT_NAME_TRANSLATORS_RU_TRANSLATOR_FACTORY_H
#define KYT_NAME_TRANSLATORS_RU_TRANSLATOR_FACTORY_H

#include <vector>

#include "framework/registered_singleton.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

// Russian Cyrillic into English Latin by IC, BGN, BGN without diacritics
// and ISO 9, then Russian Cyrillic to itself; every pair carries the
// languages of origin {41, 11}.
const std::vector<qd::kyt::TranslationPair>& RUTranslationPairs();

class RUTranslatorFactory : public TranslatorFactory {
 public:
  // Registers the factory under every pair of RUTranslationPairs, in order.
  RUTranslatorFactory();
  ~RUTranslatorFactory() override;
  // A new RUTranslator; its constructor's exceptions pass to the caller.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
