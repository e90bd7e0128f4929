// The Latin spellings of Arabic-script names through the name matcher's
// variant generators; the Arabic-script service's FullyInitialize and
// GenerateVariants are these.
#include "popular_spelling/arabic_spelling_variants.h"

#include "arabic/arab_singleton.h"
#include "framework/base_translator.h"

namespace qd {
namespace kyt {
namespace internal {

// Hands a name's composed form to its language's generator, collects the spellings through a
// producer that appends to the caller's list, and decomposes them. The instance is shared, and the
// ArabSingleton methods merely forward to it. GenerateVariants runs the setup itself, so callers
// need no prior FullyInitialize, and after Finalize the next call builds the generators again.
void KYTVarProducer::Produce(const unsigned short* text, int length) {
  if (!text || length <= 0) return;
  // The text ends at its zero unit; the length bounds the read.
  size_t size = 0;
  while (size < static_cast<size_t>(length) && text[size] != 0) ++size;
  out_->push_back(qd_ustring(text, size));
}

ArabicSpellingVariants* ArabicSpellingVariants::GetTheSingleton() {
  static ArabicSpellingVariants instance;
  return &instance;
}

ArabicSpellingVariants::~ArabicSpellingVariants() { Finalize(); }

void ArabicSpellingVariants::FullyInitialize() {
  QD_UTIL::WithMutex lock(setupMutex_);
  if (fullyInitialized_) return;
  for (QD_LanguageID_enum language : {QD_LANGUAGE_PUSHTO, QD_LANGUAGE_PERSIAN, QD_LANGUAGE_URDU}) {
    generators_[language].reset(QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, language));
  }
  // Set last, so if making a generator throws, the flag stays false and the next call starts over,
  // replacing what was already stored.
  fullyInitialized_ = true;
}

void ArabicSpellingVariants::Finalize() {
  generators_.clear();
  fullyInitialized_ = false;
}

void ArabicSpellingVariants::GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                                              std::vector<qd_ustring>& variants) {
  FullyInitialize();
  // Marks where this call's spellings begin: with 2 entries already in the list and 3 produced,
  // the loop below decomposes indices 2 to 4 and leaves the caller's own alone.
  const size_t first = variants.size();
  auto generator = generators_.find(language);
  // The factory's result is stored unchecked, so a language can have an entry that holds null.
  if (generator != generators_.end() && generator->second) {
    const qd_ustring composed = BaseTranslator::compose(name);
    KYTVarProducer producer(variants);
    generator->second->ProduceVariants(composed.c_str(), producer);
  }
  if (variants.empty()) variants.push_back(name);
  for (size_t i = first; i < variants.size(); ++i)
    variants[i] = BaseTranslator::decomposeKD(variants[i]);
}

void ArabSingleton::FullyInitialize() {
  ArabicSpellingVariants::GetTheSingleton()->FullyInitialize();
}

void ArabSingleton::GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                                     std::vector<qd_ustring>& variants) {
  ArabicSpellingVariants::GetTheSingleton()->GenerateVariants(language, name, variants);
}

} // namespace internal
} // namespace kyt
} // namespace qd
