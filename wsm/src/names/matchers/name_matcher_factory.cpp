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
  std::unique_ptr<NameMatcherImpl> afghani(AfghaniLatinNameMatcher::Create());
  std::unique_ptr<NameMatcherImpl> latin(new LatinNameMatcher());
  // The combination owns both from here on, also when it throws.
  std::vector<NameMatcherImpl*> members{afghani.release(), latin.release()};
  return new LinearCombinationOfNameMatchers(members, {0.5f, 0.5f});
}

NameMatcherImpl* AfghaniLatinAlone() {
  std::vector<NameMatcherImpl*> members{AfghaniLatinNameMatcher::Create()};
  return new LinearCombinationOfNameMatchers(members, {1.0f});
}

// The matcher of the domain; null when no matcher serves it.
NameMatcherImpl* CreateForDomain(QD_ISO15924_Code_enum script, QD_LanguageID_enum language) {
  if (language == 0) {
    if (script == 160) return CreateArabicScriptMatcher(QD_LANGUAGE_ARABIC);
    if (script == 215) return LatinPair();
    if (script == 286) return CreateHangulMatcher();
    if (QD_ISO15924_IsHan(script)) return CreateHanMatcher();
    return nullptr;
  }
  if (QD_LanguageIDIsArabicScript(language)) {
    if (script == 160 || script == 998) {
      return CreateArabicScriptMatcher(language);
    }
    if (script == 215) return LatinPair();
    return nullptr;
  }
  if (language == 6) {
    if (script == 215) return AfghaniLatinAlone();
    if (QD_ISO15924_IsHan(script) || script == 998) return CreateHanMatcher();
    return nullptr;
  }
  if (language == 11 && (script == 215 || script == 998)) return LatinPair();
  if (language == 26) {
    if (script == 215) return new LatinNameMatcher();
    if (script == 286) return CreateHangulMatcher();
  }
  return nullptr;
}

} // namespace

std::string UnsupportedMatcherDomainMessage(QD_ISO15924_Code_enum script,
                                            QD_LanguageID_enum language) {
  const char* alpha = QD_ISO15924_NumberToAlpha(script);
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
  if (!matcher) {
    throw MatcherFactoryException(UnsupportedMatcherDomainMessage(script, language).c_str());
  }
  return matcher;
}

void NameMatcherFactoryImpl::Shutdown() { ShutdownHanMatchers(); }

} // namespace QDNM
