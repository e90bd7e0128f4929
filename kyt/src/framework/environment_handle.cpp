// The public entry of the environment and its handle.
#include "framework/environment_handle.h"

#include <memory>

#include "framework/registry.h"

namespace qd {
namespace kyt {

Environment::~Environment() = default;

// The caller owns the handle; deleting it gives the reference back.
Environment* Environment::Get(bool flag, const char* root) {
  return std::make_unique<internal::EnvironmentHandle>(flag, root).release();
}

namespace internal {

EnvironmentHandle::EnvironmentHandle() : EnvironmentHandle(true, nullptr) {}

// If the singleton throws here, the destructor does not run, so no reference is released that was
// never taken.
EnvironmentHandle::EnvironmentHandle(bool flag, const char* root) {
  Singleton::GetTheSingleton()->ImplementEnvironmentGet(flag, root);
}

// Pairs with the one successful get; the deleted copy operations keep that pairing.
EnvironmentHandle::~EnvironmentHandle() {
  Singleton::GetTheSingleton()->ImplementEnvironmentRelease();
}

const char* EnvironmentHandle::GetRootDirectory() const {
  return Singleton::GetTheSingleton()->GetRootDirectory();
}

} // namespace internal
} // namespace kyt
} // namespace qd
