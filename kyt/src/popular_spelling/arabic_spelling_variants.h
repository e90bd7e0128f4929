// The Latin spellings of Arabic-script names that the name matcher's
// variant generators list (Pushto, Persian and Urdu have one), which the
// popular-spelling translators give as their outputs. The generators are
// made on first use and released with the environment, like the models of
// the other singletons of the registry.
#ifndef KYT_POPULAR_SPELLING_ARABIC_SPELLING_VARIANTS_H
#define KYT_POPULAR_SPELLING_ARABIC_SPELLING_VARIANTS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/registered_singleton.h"
#include "qd_language_names.h"
#include "qd_nm_variant_generator.h"
#include "qd_thread.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Receives generated spellings and appends each to a list it does not own.
class KYTVarProducer : public QDNM::VariantProducer {
 public:
  explicit KYTVarProducer(std::vector<qd_ustring>& out) : out_(&out) {}
  void Produce(const unsigned short* text, int length) override;

 private:
  std::vector<qd_ustring>* out_;
};

class ArabicSpellingVariants : public RegisteredSingleton {
 public:
  static ArabicSpellingVariants* GetTheSingleton();
  ~ArabicSpellingVariants() override;

  // The generators need no file below the root.
  void Initialize(const std::string&) override {}
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Makes the Pushto, Persian and Urdu variant generators, once.
  void FullyInitialize();

  // Appends the Latin spellings of the name (decomposed); the name itself
  // when the language has no generator or the generator gives none.
  void GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                        std::vector<qd_ustring>& variants);

 private:
  ArabicSpellingVariants() = default;

  std::map<QD_LanguageID_enum, std::unique_ptr<QDNM::VariantGenerator>> generators_;
  bool fullyInitialized_ = false;
  QD_UTIL::Mutex setupMutex_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
