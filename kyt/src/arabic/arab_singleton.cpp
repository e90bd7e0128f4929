// The Arabic-script service's life cycle.
#include "arabic/arab_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

ArabSingleton* ArabSingleton::GetTheSingleton() {
  static ArabSingleton instance;
  return &instance;
}

// The vocalisation reads what this object's own ArabVocData part loads.
ArabSingleton::ArabSingleton() : ArabDiacritizer(static_cast<ArabVocData&>(*this)) {}

ArabSingleton::~ArabSingleton() { Finalize(); }

void ArabSingleton::Initialize(const std::string& root) { SetRoot(root); }

void ArabSingleton::Finalize() { Release(); }

namespace {
// Made and registered while the library loads, before other threads exist.
[[maybe_unused]] const ArabSingleton* const kArabSingleton = ArabSingleton::GetTheSingleton();
} // namespace

} // namespace internal
} // namespace kyt
} // namespace qd
