// The one place where the factory reaches the script matchers that have
// their own start-up or sources: one function per domain. A function that
// returns null means that this build has no matcher for the domain; the
// factory then reports the domain as unsupported.
#ifndef QD_WSM_NAMES_MATCHERS_DOMAIN_MATCHERS_H
#define QD_WSM_NAMES_MATCHERS_DOMAIN_MATCHERS_H

#include "names/matchers/name_matcher_impl.h"

#include "qd_language_names.h"

namespace QDNM {

// The Arabic-script matcher for one of the Arabic-script languages.
NameMatcherImpl* CreateArabicScriptMatcher(QD_LanguageID_enum language);
// The Hangul matcher.
NameMatcherImpl* CreateHangulMatcher();
// The Han matcher, with the process-wide Chinese data started; a failed
// start-up frees the matcher and throws.
NameMatcherImpl* CreateHanMatcher();
// Frees the process-wide Chinese data (a no-op when nothing is started).
void ShutdownHanMatchers();
// The token score of a Han matcher made by CreateHanMatcher; 0 for any
// other matcher.
double MatchHanTokens(NameMatcherImpl& matcher, const unsigned short* text1, unsigned length1,
                      const unsigned short* text2, unsigned length2);

} // namespace QDNM

#endif
