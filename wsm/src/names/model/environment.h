// The process-wide environment behind Environment::Get: a reference count
// and the root directory copied by the first reference, both guarded by one
// mutex. Invariant: the root is set exactly while the count is above 0.
#ifndef QD_WSM_NAMES_MODEL_ENVIRONMENT_H
#define QD_WSM_NAMES_MODEL_ENVIRONMENT_H

#include "qd_nm_environment.h"
#include "qd_thread.h"

#include <memory>

namespace QDNM {

class xEnvironment {
 public:
  // The one instance, made on first use.
  static xEnvironment& Instance();

  // Takes one reference (see Environment::Get).
  void ImplementEnvironmentGet(bool reuse, const char* rootDirectory);
  // Gives one back; the last one forgets the root. A release with no
  // reference held is an internal assertion.
  void ImplementEnvironmentRelease();

  // Read without the lock: the caller's own reference keeps it stable.
  const char* RootDirectory() const { return root_.get(); }
  // For tests: the number of references held.
  unsigned ReferenceCount();

 private:
  xEnvironment() = default;

  QD_UTIL::Mutex mutex_;
  std::unique_ptr<char[]> root_;
  unsigned m_ReferenceCount = 0;
};

class xEnvironmentHandle : public Environment {
 public:
  xEnvironmentHandle() = default;
  ~xEnvironmentHandle() noexcept(false) override;
  const char* GetRootDirectory() const override;

 private:
  bool live_ = true;
};

} // namespace QDNM

#endif
