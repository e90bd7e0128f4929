// One reference on the translator environment, held for the handle's
// lifetime.
#ifndef KYT_FRAMEWORK_ENVIRONMENT_HANDLE_H
#define KYT_FRAMEWORK_ENVIRONMENT_HANDLE_H

#include "qd_kyt_environment.h"

namespace qd {
namespace kyt {
namespace internal {

class EnvironmentHandle : public qd::kyt::Environment {
 public:
  // The library's own references (translators, factory handles): succeeds
  // only while an environment is active.
  EnvironmentHandle();
  EnvironmentHandle(bool flag, const char* root);
  ~EnvironmentHandle() override;
  EnvironmentHandle(const EnvironmentHandle&) = delete;
  EnvironmentHandle& operator=(const EnvironmentHandle&) = delete;

  const char* GetRootDirectory() const override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
