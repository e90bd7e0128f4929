// The factory of a scheme class: registers itself for one pair when made
// and builds the class on the caller's domains.
#ifndef KYT_TRANSLIT_TRANSLITERATOR_FACTORY_H
#define KYT_TRANSLIT_TRANSLITERATOR_FACTORY_H

#include <memory>

#include "framework/registered_singleton.h"
#include "framework/registry.h"
#include "qd_kyt_translation_pair.h"

namespace qd {
namespace kyt {
namespace internal {

template <class T>
class TransliteratorFactory : public TranslatorFactory {
 public:
  explicit TransliteratorFactory(const qd::kyt::TranslationPair& pair) : pair_(pair) {
    Singleton::GetTheSingleton()->RegisterFactory(pair_, this);
  }
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    return std::make_unique<T>(pair.GetSourceDomain(), pair.GetTargetDomain()).release();
  }

 private:
  qd::kyt::TranslationPair pair_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
