// The Arabic-script service of the translator library for Arabic, Pushto,
// Persian, Urdu, Dari and Western Farsi: it vocalises names word by word
// from per-language dictionaries (or a character n-gram model), answers
// extra-information lookups, lists the Latin spellings of a name through
// the name matcher's variant generators, and offers small text operations.
//
// The service is registered with the translator registry, which hands it
// the root directory and releases, when the last environment goes, what it
// loaded. Its work is done by its parts, each in a file of its own: what it
// loads (ArabVocData), the vocalisation of names over that
// (ArabDiacritizer), the text operations that need nothing loaded
// (ArabTextOperations) and, in popular_spelling/, the Latin spellings
// (ArabicSpellingVariants). Callers reach them all as the service's members
// (ArabSingleton::containEzafe, GetTheSingleton()->DiacritizeName).
#ifndef KYT_ARABIC_ARAB_SINGLETON_H
#define KYT_ARABIC_ARAB_SINGLETON_H

#include <string>
#include <vector>

#include "arabic/arab_diacritizer.h"
#include "arabic/arab_text_operations.h"
#include "arabic/arab_voc_data.h"
#include "framework/registered_singleton.h"
#include "qd_language_names.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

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

  // The Latin spellings, defined beside ArabicSpellingVariants (in
  // popular_spelling/arabic_spelling_variants.cpp), whose generators the
  // registry releases with the environment as it releases this service's
  // data. FullyInitialize makes the generators, once; GenerateVariants
  // appends the spellings of the name (decomposed), the name itself when
  // the language has no generator or the generator gives none.
  void FullyInitialize();
  void GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                        std::vector<qd_ustring>& variants);

 private:
  ArabSingleton();
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
