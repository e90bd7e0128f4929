// The matcher factory: maps a (script, language) domain onto a new matcher.
// Create takes a reference on the matcher environment for the duration of
// the call, so without an open environment it throws
// EnvironmentInitializationException and makes nothing.
#ifndef QD_WSM_NAMES_MATCHERS_NAME_MATCHER_FACTORY_H
#define QD_WSM_NAMES_MATCHERS_NAME_MATCHER_FACTORY_H

#include "names/matchers/name_matcher_impl.h"

#include "qd_iso15924.h"
#include "qd_language_names.h"

#include <string>

namespace QDNM {

class NameMatcherFactory {
 public:
  static NameMatcherFactory* Create();
  // Frees the process-wide data of the Chinese matcher.
  static void Shutdown();

  // A new matcher owned by the caller; MatcherFactoryException for a
  // domain that no matcher serves.
  virtual NameMatcherImpl* Create(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) = 0;
  virtual ~NameMatcherFactory() = default;
};

class NameMatcherFactoryImpl : public NameMatcherFactory {
 public:
  NameMatcherImpl* Create(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override;
  static void Shutdown();
};

// "Unsupported domain (script, lang) for matcher: ('Cyrl', 'Russian')."
std::string UnsupportedMatcherDomainMessage(QD_ISO15924_Code_enum script,
                                            QD_LanguageID_enum language);

} // namespace QDNM

#endif
