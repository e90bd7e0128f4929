// The matcher library's process-wide environment: the root directory below
// which its data files lie, kept while any handle is alive. Open it with
// Environment::Get before creating matchers or an entity database; close it
// by deleting the handle. Nothing here reads a file.
#ifndef QD_NM_ENVIRONMENT_H
#define QD_NM_ENVIRONMENT_H

#include "qd_wsm_export.h"

namespace QDNM {

class QD_WSM_EXPORT Environment {
 public:
  // Takes one reference on the environment and returns a new handle that
  // the caller deletes to give it back. While the environment is open a
  // later root is ignored; reuse = true allows a null root then. Misuse
  // throws EnvironmentInitializationException (qd_nm_exceptions.h).
  static Environment* Get(bool reuse, const char* rootDirectory);

  // A handle that is deleted after the last release throws
  // InternalException, so the destructor may throw.
  virtual ~Environment() noexcept(false) = default;
  // The root stored by the first Get (not a copy); valid while any handle
  // is alive.
  virtual const char* GetRootDirectory() const = 0;
};

} // namespace QDNM

#endif
