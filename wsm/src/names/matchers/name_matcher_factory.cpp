// Which matcher serves which (script, language) domain.
#include "names/matchers/name_matcher_factory.h"

#include "names/matchers/afghani_latin_name_matcher.h"
#include "names/matchers/domain_matchers.h"
#include "names/matchers/latin_name_matcher.h"
#include "names/matchers/linear_combination.h"

#include "qd_nm_environment.h"
#include "qd_nm_exceptions.h"

#include <memory>

namespace QDNM {
namespace {

// Afghani-Latin and Latin, half each.
NameMatcherImpl* LatinPair() {
  // Held by a smart pointer so that the first matcher is freed if making the second one throws.
  std::unique_ptr<NameMatcherImpl> afghani(AfghaniLatinNameMatcher::Create());
  std::unique_ptr<NameMatcherImpl> latin(new LatinNameMatcher());
  // The combination owns both from here on, also when it throws.
  std::vector<NameMatcherImpl*> members{afghani.release(), latin.release()};
  return new LinearCombinationOfNameMatchers(members, {0.5f, 0.5f});
}

NameMatcherImpl* AfghaniLatinAlone() {
  std::vector<NameMatcherImpl*> members{AfghaniLatinNameMatcher::Create()};
  // A single weight of 1 meets the sum rule and passes the member's scores through unscaled.
  return new LinearCombinationOfNameMatchers(members, {1.0f});
}

// The matcher of the domain; null when no matcher serves it.
NameMatcherImpl* CreateForDomain(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
  // With no language the script decides alone, and Arab is treated as Arabic. Zyyy gives no hint
  // of a script, so it ends in null here.
  if (language == QD_LANGUAGE_UNKNOWN) {
    if (script == QD_ISO15924_Arab) return CreateArabicScriptMatcher(QD_LANGUAGE_ARABIC);
    if (script == QD_ISO15924_Latn) return LatinPair();
    if (script == QD_ISO15924_Hang) return CreateHangulMatcher();
    if (QD_ISO15924_IsHan(script)) return CreateHanMatcher();
    return nullptr;
  }
  // Zyyy is accepted from here on where the language itself settles the script. Each language
  // block returns null for the scripts it does not list, so later tests are not reached.
  if (QD_LanguageIDIsArabicScript(language)) {
    if (script == QD_ISO15924_Arab || script == QD_ISO15924_Zyyy) {
      return CreateArabicScriptMatcher(language);
    }
    if (script == QD_ISO15924_Latn) return LatinPair();
    return nullptr;
  }
  if (language == QD_LANGUAGE_CHINESE) {
    // Chinese in Latin script gets the Afghani-Latin matcher alone, whereas the Arabic-script
    // languages and English get the half-and-half pair.
    if (script == QD_ISO15924_Latn) return AfghaniLatinAlone();
    if (QD_ISO15924_IsHan(script) || script == QD_ISO15924_Zyyy) return CreateHanMatcher();
    return nullptr;
  }
  if (language == QD_LANGUAGE_ENGLISH && (script == QD_ISO15924_Latn || script == QD_ISO15924_Zyyy))
    return LatinPair();
  if (language == QD_LANGUAGE_KOREAN) {
    // Korean in Latin script uses the plain Latin matcher, without a combination around it.
    if (script == QD_ISO15924_Latn) return new LatinNameMatcher();
    if (script == QD_ISO15924_Hang) return CreateHangulMatcher();
  }
  // Reached by languages not handled above, and by English or Korean with a script not listed for
  // them, such as English with Arab.
  return nullptr;
}

} // namespace

std::string UnsupportedMatcherDomainMessage(QD_ISO15924_Code_enum script,
                                            QD_LanguageID_enum language) {
  const char* alpha = QD_ISO15924_NumberToAlpha(script);
  // The name is looked up only for a valid language id. Null results are replaced by fixed words
  // below, because appending a null pointer to a string is undefined.
  const char* name =
      QD_LanguageIDIsValid(language) ? QD_LanguageNameFromLanguageID(language) : nullptr;
  return std::string("Unsupported domain (script, lang) for matcher: ('") +
         (alpha ? alpha : "Undefined") + "', '" + (name ? name : "NULL") + "').";
}

NameMatcherFactory* NameMatcherFactory::Create() { return new NameMatcherFactoryImpl(); }

void NameMatcherFactory::Shutdown() { NameMatcherFactoryImpl::Shutdown(); }

NameMatcherImpl* NameMatcherFactoryImpl::Create(QD_ISO15924_Code_enum script,
                                                QD_LanguageID_enum language) {
  // Held for the call: the Chinese start-up reads the root below it.
  std::unique_ptr<Environment> environment(Environment::Get(true, nullptr));
  NameMatcherImpl* matcher = CreateForDomain(script, language);
  // Null stops here: callers of this implementation get a matcher or an exception, and the
  // environment reference is given back either way.
  if (!matcher) {
    throw MatcherFactoryException(UnsupportedMatcherDomainMessage(script, language).c_str());
  }
  return matcher;
}

// Han matchers are the only ones with shared data to free here.
void NameMatcherFactoryImpl::Shutdown() { ShutdownHanMatchers(); }

} // namespace QDNM
