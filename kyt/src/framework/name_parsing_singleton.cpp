#include "framework/name_parsing_singleton.h"

#include "qd_nm_name.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Made at library load, so that it is registered before any environment.
const NameParsingSingleton* const loadTimeInstance = NameParsingSingleton::GetTheSingleton();

} // namespace

NameParsingSingleton* NameParsingSingleton::GetTheSingleton() {
  static NameParsingSingleton* const instance = new NameParsingSingleton(); // for the process
  return instance;
}

void NameParsingSingleton::Finalize() {
  parserManager_.reset();
  environment_.reset();
  loaded_ = false;
}

void NameParsingSingleton::FullyInitialize() {
  QD_UTIL::WithMutex lock(mutex_);
  if (loaded_) return;
  // Held here until the manager exists: when it cannot be created the
  // reference is given back, so a later attempt does not take a second one.
  std::unique_ptr<QDNM::Environment> environment(QDNM::Environment::Get(false, root_.c_str()));
  std::unique_ptr<QDNM::ParserManager> manager(QDNM::ParserManager::Create());
  environment_ = std::move(environment);
  parserManager_ = std::move(manager);
  loaded_ = true;
  ++loads_;
}

qd_ustring NameParsingSingleton::NormalizeName(const qd_ustring& text, unsigned entityType,
                                               QD_ISO15924_Code_enum script,
                                               QD_LanguageID_enum language) {
  FullyInitialize();
  const std::unique_ptr<QDNM::Name> name(
      parserManager_->Parse(text.c_str(), entityType, script, language));
  qd_ustring normalized;
  if (!name) return normalized;
  unsigned count = 0;
  const QDNM::NameComponent* const* components = name->Components(count);
  for (unsigned i = 0; i < count && components != nullptr; ++i) {
    const unsigned short* part = components[i]->NormalizedString();
    if (part != nullptr) normalized += part;
  }
  return normalized;
}

} // namespace internal
} // namespace kyt
} // namespace qd
