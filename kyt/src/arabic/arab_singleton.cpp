// The Arabic-script service's life cycle, and the Latin spellings of names
// through the name matcher's variant generators.
#include "arabic/arab_singleton.h"

#include "framework/base_translator.h"

namespace qd {
namespace kyt {
namespace internal {

void KYTVarProducer::Produce(const unsigned short* text, int length) {
  if (!text || length <= 0) return;
  // The text ends at its zero unit; the length bounds the read.
  size_t size = 0;
  while (size < static_cast<size_t>(length) && text[size] != 0) ++size;
  out_->push_back(qd_ustring(text, size));
}

ArabSingleton* ArabSingleton::GetTheSingleton() {
  static ArabSingleton instance;
  return &instance;
}

// The vocalisation reads what this object's own ArabVocData part loads.
ArabSingleton::ArabSingleton() : ArabDiacritizer(static_cast<ArabVocData&>(*this)) {}

ArabSingleton::~ArabSingleton() { Finalize(); }

void ArabSingleton::Initialize(const std::string& root) { SetRoot(root); }

void ArabSingleton::FullyInitialize() {
  QD_UTIL::WithMutex lock(setupMutex_);
  if (fullyInitialized_) return;
  for (QD_LanguageID_enum language : {QD_LANGUAGE_PUSHTO, QD_LANGUAGE_PERSIAN, QD_LANGUAGE_URDU}) {
    generators_[language].reset(QDNM::VariantGeneratorFactory::Create(QD_ISO15924_Arab, language));
  }
  fullyInitialized_ = true;
}

void ArabSingleton::Finalize() {
  Release();
  generators_.clear();
  fullyInitialized_ = false;
}

void ArabSingleton::GenerateVariants(QD_LanguageID_enum language, const qd_ustring& name,
                                     std::vector<qd_ustring>& variants) {
  FullyInitialize();
  const size_t first = variants.size();
  auto generator = generators_.find(language);
  if (generator != generators_.end() && generator->second) {
    const qd_ustring composed = BaseTranslator::compose(name);
    KYTVarProducer producer(variants);
    generator->second->ProduceVariants(composed.c_str(), producer);
  }
  if (variants.empty()) variants.push_back(name);
  for (size_t i = first; i < variants.size(); ++i)
    variants[i] = BaseTranslator::decomposeKD(variants[i]);
}

namespace {
// Made and registered while the library loads, before other threads exist.
[[maybe_unused]] const ArabSingleton* const kArabSingleton = ArabSingleton::GetTheSingleton();
} // namespace

} // namespace internal
} // namespace kyt
} // namespace qd
