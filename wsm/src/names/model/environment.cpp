// The counted open and close of the process-wide environment.
#include "names/model/environment.h"

#include "qd_nm_exceptions.h"
#include "qd_nm_util.h"

#include <cstring>
#include <new>

namespace QDNM {

xEnvironment& xEnvironment::Instance() {
  // A function-local static is initialised once, even when several threads arrive together.
  static xEnvironment instance;
  return instance;
}

void xEnvironment::ImplementEnvironmentGet(bool reuse, const char* rootDirectory) {
  QD_UTIL::WithMutex lock(mutex_);
  if (m_ReferenceCount > 0) {
    // With an environment open, either reuse or a root directory is enough to join it; only a call
    // with neither is refused.
    if (rootDirectory == nullptr && !reuse) {
      throw EnvironmentInitializationException("Call to Environment::Get(false, 0) is invalid.");
    }
    ++m_ReferenceCount; // a different root given now is ignored
    return;
  }
  // The first reference needs a root directory, and reuse makes no difference to that.
  if (rootDirectory == nullptr) {
    throw EnvironmentInitializationException(
        "Call to Environment::Get() with no root directory and no active environment.");
  }
  const size_t length = std::strlen(rootDirectory);
  // Allocated before any member changes, so a failed allocation leaves the count at 0 and no root.
  // The extra byte holds the terminator.
  std::unique_ptr<char[]> copy(new char[length + 1]);
  std::memcpy(copy.get(), rootDirectory, length + 1);
  root_ = std::move(copy);
  m_ReferenceCount = 1;
}

void xEnvironment::ImplementEnvironmentRelease() {
  QD_UTIL::WithMutex lock(mutex_);
  // Tested before the decrement, because an unsigned 0 would wrap to a huge count.
  if (m_ReferenceCount == 0) ThrowAssert("m_ReferenceCount != 0", "nm_environment", 102);
  if (--m_ReferenceCount == 0) root_.reset();
}

unsigned xEnvironment::ReferenceCount() {
  QD_UTIL::WithMutex lock(mutex_);
  return m_ReferenceCount;
}

xEnvironmentHandle::~xEnvironmentHandle() noexcept(false) {
  if (!live_) ThrowAssert("false", "nm_environment", 177);
  live_ = false;
  xEnvironment::Instance().ImplementEnvironmentRelease();
}

const char* xEnvironmentHandle::GetRootDirectory() const {
  // The pointer is good only while a reference is held; the last release frees the text.
  return xEnvironment::Instance().RootDirectory();
}

Environment* Environment::Get(bool reuse, const char* rootDirectory) {
  xEnvironment& environment = xEnvironment::Instance();
  environment.ImplementEnvironmentGet(reuse, rootDirectory);
  try {
    // The reference is counted first, and the handle made here gives it back when it is deleted.
    return new xEnvironmentHandle();
  } catch (const std::bad_alloc&) {
    // Without a handle nobody could give the reference back.
    environment.ImplementEnvironmentRelease();
    throw;
  }
}

} // namespace QDNM
