// The Arabic-script service of the translator library for Arabic, Pushto,
// Persian, Urdu, Dari and Western Farsi: it vocalises names word by word
// from per-language dictionaries (or a character n-gram model), answers
// extra-information lookups, lists the Latin spellings of a name through
// the name matcher's variant generators, and offers small text operations.
//
// The service is the one object that the translator registry knows: the
// registry hands it the root directory and releases, when the last
// environment goes, what it loaded. Its work is done by its parts, each in
// a file of its own: what it loads (ArabVocData), the vocalisation of names
// over that (ArabDiacritizer) and the text operations that need nothing
// loaded (ArabTextOperations). Callers reach them all as the service's
// members (ArabSingleton::containEzafe, GetTheSingleton()->DiacritizeName).
#ifndef KYT_ARABIC_ARAB_SINGLETON_H
#define KYT_ARABIC_ARAB_SINGLETON_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arabic/arab_diacritizer.h"
#include "arabic/arab_text_operations.h"
#include "arabic/arab_voc_data.h"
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

class ArabSingleton : public RegisteredSingleton,
                      public ArabTextOperations,
                      public ArabVocData,
                      public ArabDiacritizer {
 public:
  static ArabSingleton* GetTheSingleton();
  ~ArabSingleton() override;

  void Initialize(const std::string& root) override;
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Makes the Pushto, Persian and Urdu variant generators, once.
  void FullyInitialize();

  // Appends the Latin spellings of the name (decomposed); the name itself
  // when the language has no generator or the generator gives none.
  void GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                        std::vector<qd_ustring>& variants);

 private:
  ArabSingleton();

  std::map<QD_LanguageID_enum, std::unique_ptr<QDNM::VariantGenerator>> generators_;
  bool fullyInitialized_ = false;
  QD_UTIL::Mutex setupMutex_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
