/*
 * Scores pairs of names and Han tokens with matchers that are made on demand and kept for the
 * manager's lifetime. A match first decides which name is the reference, then takes the matcher of
 * that name's script and language from getNameMatcher and averages its two scores. Criteria calls
 * go through the same lookup, so a change reaches later matches of that domain. The cache lock is
 * released before the criteria lock is taken, so the two are not held together here.
 */
#include "names/matchers/match_manager_impl.h"

#include "names/matchers/domain_matchers.h"

#include "qd_nm_exceptions.h"

namespace QDNM {
namespace {

// Scripts whose names are scored against Latin queries by their own
// matcher.
bool ScoresLatinQueries(int script) {
  // Matters when such a name comes first and a Latin one second: SecondIsReference then keeps the
  // first as the reference.
  switch (script) {
  case QD_ISO15924_Arab:
  case QD_ISO15924_Hang:
  case QD_ISO15924_Hani:
  case QD_ISO15924_Hans:
  case QD_ISO15924_Hant: return true;
  default: return false;
  }
}

// The name must have at least one component, because element 0 is read without a check; String
// sets the length.
const unsigned short* FirstComponent(const Name& name, unsigned& length) {
  unsigned count = 0;
  const NameComponent* const* components = name.Components(count);
  return components[0]->String(length);
}

} // namespace

MatchManager* MatchManager::Create() { return new MatchManagerImpl(); }

void MatchManager::Shutdown() { MatchManagerImpl::Shutdown(); }

MatchManagerImpl::MatchManagerImpl() : factory_(NameMatcherFactory::Create()) {}

MatchManagerImpl::MatchManagerImpl(std::unique_ptr<NameMatcherFactory> factory)
    : factory_(std::move(factory)) {}

// Members are destroyed in reverse order of declaration, which would delete factory_ before
// cache_, so the order is forced here.
MatchManagerImpl::~MatchManagerImpl() {
  // The matchers go before the factory that made them.
  cache_.clear();
  factory_.reset();
}

// Works on process-wide data alone; matchers cached by a living manager are not deleted.
void MatchManagerImpl::Shutdown() { NameMatcherFactory::Shutdown(); }

bool MatchManagerImpl::SecondIsReference(const Name& first, const Name& second) {
  const int s1 = static_cast<int>(first.Script());
  const int s2 = static_cast<int>(second.Script());
  // Arab with Latn gives false here, and Latn with Arab gives true on the next test, so the Arabic
  // name is the reference in both orders. For other mixed scripts the second name is the
  // reference.
  if (ScoresLatinQueries(s1) && s2 == QD_ISO15924_Latn) return false;
  if (s1 != s2) return true;

  unsigned c1 = 0;
  unsigned c2 = 0;
  first.Components(c1);
  second.Components(c2);
  if (c1 > c2) return false;
  // FirstComponent must not see an empty name, so this test has to come before it.
  if (c1 == 0 || c2 == 0) return true;

  // The longer first component wins; at equal length the greater one as
  // unsigned 16-bit units; equal strings make the second the reference.
  unsigned n1 = 0;
  unsigned n2 = 0;
  const unsigned short* a = FirstComponent(first, n1);
  const unsigned short* b = FirstComponent(second, n2);
  if (n1 != n2) return n2 > n1;
  for (unsigned i = 0; i < n1; ++i) {
    // The first differing unit decides; later ones are not looked at.
    if (a[i] != b[i]) return b[i] > a[i];
  }
  return true;
}

double MatchManagerImpl::Match(const Name& first, const Name& second) {
  const bool secondIsReference = SecondIsReference(first, second);
  const Name& reference = secondIsReference ? second : first;
  const Name& query = secondIsReference ? first : second;
  // The returned reference stays valid without the cache lock, since entries are removed only by
  // the destructor.
  NameMatcherImpl& matcher = getNameMatcher(reference.Script(), reference.Language());
  std::shared_lock<std::shared_mutex> reading(criteria_);
  double queryScore = 0;
  double referenceScore = 0;
  matcher.Match(query, reference, queryScore, referenceScore);
  // Directional scores of 0.8 and 0.6 give 0.7.
  return (queryScore + referenceScore) * 0.5;
}

double MatchManagerImpl::matchToken(const unsigned short* text1, unsigned length1,
                                    const unsigned short* text2, unsigned length2) {
  // The domain is fixed, so criteria set for Hani and Chinese go to the matcher used here.
  NameMatcherImpl& matcher = getNameMatcher(QD_ISO15924_Hani, QD_LANGUAGE_CHINESE);
  std::shared_lock<std::shared_mutex> reading(criteria_);
  return MatchHanTokens(matcher, text1, length1, text2, length2);
}

void MatchManagerImpl::GetMatchCriteria(MatchCriteria& out, QD_ISO15924_Code_enum script,
                                        QD_LanguageID_enum language) {
  NameMatcherImpl& matcher = getNameMatcher(script, language);
  std::shared_lock<std::shared_mutex> reading(criteria_);
  matcher.GetMatchCriteria(out);
}

void MatchManagerImpl::GetDefaultMatchCriteria(MatchCriteria& out, unsigned entityType,
                                               QD_ISO15924_Code_enum script,
                                               QD_LanguageID_enum language) {
  getNameMatcher(script, language).GetDefaultMatchCriteria(out, entityType);
}

void MatchManagerImpl::SetMatchCriteria(const MatchCriteria& in, QD_ISO15924_Code_enum script,
                                        QD_LanguageID_enum language) {
  // A miss creates the matcher, so criteria can be set before the first match. The lookup comes
  // before the exclusive lock, so a slow creation does not hold up running matches.
  NameMatcherImpl& matcher = getNameMatcher(script, language);
  // One lock serves all domains: changing one matcher's criteria also waits for matches on the
  // others.
  std::unique_lock<std::shared_mutex> writing(criteria_);
  matcher.SetMatchCriteria(in);
}

NameMatcherImpl& MatchManagerImpl::getNameMatcher(QD_ISO15924_Code_enum script,
                                                  QD_LanguageID_enum language) {
  QD_UTIL::WithMutex lock(mutex_);
  const QD_Text_Domain key(script, language, QD_XLIT_SCHEME_UNKNOWN);
  auto found = cache_.find(key);
  if (found != cache_.end()) return *found->second;
  // Created under the lock, so at most once per domain; a throw caches
  // nothing.
  std::unique_ptr<NameMatcherImpl> matcher(factory_->Create(script, language));
  // NameMatcherFactoryImpl throws by itself; this covers a factory passed to the constructor that
  // returns null.
  if (!matcher) {
    throw MatcherFactoryException(UnsupportedMatcherDomainMessage(script, language).c_str());
  }
  // Taken before the move, which empties the local pointer; the matcher itself stays at the same
  // address.
  NameMatcherImpl& made = *matcher;
  cache_.emplace(key, std::move(matcher));
  return made;
}

} // namespace QDNM
