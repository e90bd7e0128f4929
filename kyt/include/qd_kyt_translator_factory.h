// The factory handle: creates translators by source and target text domain
// and lists what the library supports. It holds one environment reference,
// so an environment (qd_kyt_environment.h) must be open to create one.
//
//   std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
//   std::unique_ptr<qd::kyt::Translator> t(factory->CreateTranslator(source, target));
#ifndef QD_KYT_TRANSLATOR_FACTORY_H
#define QD_KYT_TRANSLATOR_FACTORY_H

#include "qd_kyt_export.h"
#include "qd_kyt_translation_pair.h"
#include "qd_kyt_translator.h"
#include "qd_text_domain.h"
#include "qd_xlit_scheme.h"

namespace qd {
namespace kyt {

class QD_KYT_EXPORT TranslatorFactory {
 public:
  virtual ~TranslatorFactory();
  // A new translator owned by the caller; the languages reach the language
  // factory. Throws TranslatorStartupException "Unsupported domain pair:..."
  // when no factory serves the two domains.
  virtual Translator* CreateTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                       const unsigned* languages, unsigned count) = 0;
  virtual Translator* CreateTranslator(const QD_Text_Domain& source,
                                       const QD_Text_Domain& target) = 0;
  virtual unsigned GetNumberOfSupportedTranslationPairs() const = 0;
  // Copies the first min(capacity, count) pairs, in the registry's order.
  virtual void GetSupportedTranslationPairs(unsigned capacity, TranslationPair* pairs) const = 0;
  // The target schemes for a source domain and a target script and language
  // (the target's scheme is ignored), in ascending scheme number.
  virtual unsigned GetNumberOfSupportedTargetSchemes(const QD_Text_Domain& source,
                                                     const QD_Text_Domain& target) const = 0;
  virtual void GetSupportedTargetSchemes(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                         unsigned capacity, QD_Xlit_Scheme_enum* schemes) const = 0;
  // The source schemes for a target domain and a source script and language
  // (the source's scheme is ignored).
  virtual unsigned GetNumberOfSupportedSourceSchemes(const QD_Text_Domain& source,
                                                     const QD_Text_Domain& target) const = 0;
  virtual void GetSupportedSourceSchemes(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                         unsigned capacity, QD_Xlit_Scheme_enum* schemes) const = 0;

  // A new handle owned by the caller; throws
  // EnvironmentInitializationException when no environment is active.
  static TranslatorFactory* Create();

 protected:
  TranslatorFactory() = default;
};

} // namespace kyt
} // namespace qd

#endif
