// The translator environment: a reference-counted registry opened on a root
// directory, under which every model of the library is found.
//
//   std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root));
//   ... create factory handles and translators ...
//
// Each handle is one reference; when the last one goes, every model
// singleton frees what it loaded, and a later Get can start afresh, also on
// another root.
#ifndef QD_KYT_ENVIRONMENT_H
#define QD_KYT_ENVIRONMENT_H

#include "qd_kyt_export.h"

namespace qd {
namespace kyt {

class QD_KYT_EXPORT Environment {
 public:
  virtual ~Environment();
  // The root directory as the first successful caller passed it.
  virtual const char* GetRootDirectory() const = 0;

  // A new handle owned by the caller. While an environment is active, any
  // call with flag true or a root takes one more reference (the root is
  // ignored); flag false with a null root is invalid. While none is active,
  // the root must name an existing path; it is stored and every model
  // singleton is initialised with it. Throws
  // EnvironmentInitializationException (qd_kyt_exceptions.h) otherwise.
  static Environment* Get(bool flag, const char* root);
};

} // namespace kyt
} // namespace qd

#endif
