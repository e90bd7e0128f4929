#include "matchers/domain_matchers.h"

#include "matchers/korean_name_matcher.h"

namespace QDNM {

NameMatcherImpl* CreateArabicScriptMatcher(QD_LanguageID_enum) { return nullptr; }

NameMatcherImpl* CreateHangulMatcher() { return new KoreanNameMatcher(); }

NameMatcherImpl* CreateHanMatcher() { return nullptr; }

void ShutdownHanMatchers() {}

double MatchHanTokens(NameMatcherImpl&, const unsigned short*, unsigned, const unsigned short*,
                      unsigned) {
  return 0;
}

} // namespace QDNM
