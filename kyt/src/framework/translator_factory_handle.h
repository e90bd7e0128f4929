// The public factory interface's one implementation: it holds an
// environment reference and reads the registry afresh for every call.
#ifndef KYT_FRAMEWORK_TRANSLATOR_FACTORY_HANDLE_H
#define KYT_FRAMEWORK_TRANSLATOR_FACTORY_HANDLE_H

#include <string>

#include "framework/environment_handle.h"
#include "qd_kyt_translator_factory.h"

namespace qd {
namespace kyt {
namespace internal {

class TranslatorFactoryHandle : public qd::kyt::TranslatorFactory {
 public:
  TranslatorFactoryHandle() = default;

  qd::kyt::Translator* CreateTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                        const unsigned* languages, unsigned count) override;
  qd::kyt::Translator* CreateTranslator(const QD_Text_Domain& source,
                                        const QD_Text_Domain& target) override;
  unsigned GetNumberOfSupportedTranslationPairs() const override;
  void GetSupportedTranslationPairs(unsigned capacity, TranslationPair* pairs) const override;
  unsigned GetNumberOfSupportedTargetSchemes(const QD_Text_Domain& source,
                                             const QD_Text_Domain& target) const override;
  void GetSupportedTargetSchemes(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                 unsigned capacity, QD_Xlit_Scheme_enum* schemes) const override;
  unsigned GetNumberOfSupportedSourceSchemes(const QD_Text_Domain& source,
                                             const QD_Text_Domain& target) const override;
  void GetSupportedSourceSchemes(const QD_Text_Domain& source, const QD_Text_Domain& target,
                                 unsigned capacity, QD_Xlit_Scheme_enum* schemes) const override;

 private:
  EnvironmentHandle environment_;
};

// "(Arab, ara, native)": the text of a domain in the unsupported-pair
// message; invalid parts read "invalid script", "invalid language",
// "invalid scheme(<number>)".
std::string DomainText(const QD_Text_Domain& domain);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
