/*
 * Answers requests for script-specific matchers with null, does nothing on shutdown and scores Han
 * token pairs 0, whatever the arguments.
 */
#include "matchers/domain_matchers.h"

namespace QDNM {

NameMatcherImpl* CreateArabicScriptMatcher(QD_LanguageID_enum) { return nullptr; }

NameMatcherImpl* CreateHangulMatcher() { return nullptr; }

NameMatcherImpl* CreateHanMatcher() { return nullptr; }

void ShutdownHanMatchers() {}

double MatchHanTokens(NameMatcherImpl&, const unsigned short*, unsigned, const unsigned short*,
                      unsigned) {
  return 0;
}

} // namespace QDNM
