/*
 * Makes the Arabic, Hangul and Han matchers as plain NameMatcherImpl pointers that the caller must
 * free, and starts, stops and queries the shared Chinese data that the Han matcher works on.
 */
#include "names/matchers/domain_matchers.h"

#include "names/matchers/arabic_name_matcher.h"
#include "names/matchers/chinese_name_matcher.h"
#include "names/matchers/korean_name_matcher.h"

#include <memory>

namespace QDNM {

NameMatcherImpl* CreateArabicScriptMatcher(QD_LanguageID_enum language) {
  return new ArabicNameMatcher(language);
}

NameMatcherImpl* CreateHangulMatcher() { return new KoreanNameMatcher(); }

NameMatcherImpl* CreateHanMatcher() {
  // Made first, started next; a failed start-up frees it.
  auto matcher = std::make_unique<ChineseNameMatcher>();
  ChineseNameMatcher::Startup();
  // Ownership passes to the caller only here, once Startup has returned.
  return matcher.release();
}

void ShutdownHanMatchers() { ChineseNameMatcher::Shutdown(); }

double MatchHanTokens(NameMatcherImpl& matcher, const unsigned short* text1, unsigned length1,
                      const unsigned short* text2, unsigned length2) {
  // The cast yields null for a matcher of another type.
  auto* chinese = dynamic_cast<ChineseNameMatcher*>(&matcher);
  return chinese ? chinese->matchToken(text1, length1, text2, length2) : 0;
}

} // namespace QDNM
