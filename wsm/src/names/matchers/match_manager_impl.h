// The match manager: picks the reference of a pair, keeps one matcher per
// reference domain (created through the factory under the manager's lock)
// and returns the mean of the two directional scores. Matches run in
// parallel; a criteria change waits for the running matches and holds the
// next ones back, since the matchers read their criteria while they score.
#ifndef QD_WSM_NAMES_MATCHERS_MATCH_MANAGER_IMPL_H
#define QD_WSM_NAMES_MATCHERS_MATCH_MANAGER_IMPL_H

#include "names/matchers/name_matcher_factory.h"

#include "qd_nm_match_manager.h"
#include "qd_text_domain.h"
#include "qd_thread.h"

#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>

namespace QDNM {

class MatchManagerImpl : public MatchManager {
 public:
  MatchManagerImpl();
  // Takes the factory over (tests hand in one of their own).
  explicit MatchManagerImpl(std::unique_ptr<NameMatcherFactory> factory);
  // Deletes the cached matchers, then the factory.
  ~MatchManagerImpl() override;

  static void Shutdown();

  double Match(const Name& first, const Name& second) override;
  double matchToken(const unsigned short* text1, unsigned length1, const unsigned short* text2,
                    unsigned length2) override;
  void GetMatchCriteria(MatchCriteria& out, QD_ISO15924_Code_enum script,
                        QD_LanguageID_enum language) override;
  void GetDefaultMatchCriteria(MatchCriteria& out, unsigned entityType,
                               QD_ISO15924_Code_enum script, QD_LanguageID_enum language) override;
  void SetMatchCriteria(const MatchCriteria& in, QD_ISO15924_Code_enum script,
                        QD_LanguageID_enum language) override;

  // The cached matcher of the domain, created on a miss; a failed creation
  // caches nothing.
  NameMatcherImpl& getNameMatcher(QD_ISO15924_Code_enum script, QD_LanguageID_enum language);

  // True when the second name of a pair is the reference.
  static bool SecondIsReference(const Name& first, const Name& second);

 private:
  QD_UTIL::Mutex mutex_;
  std::shared_mutex criteria_; // shared by matches, exclusive for changes
  std::map<QD_Text_Domain, std::unique_ptr<NameMatcherImpl>> cache_;
  std::unique_ptr<NameMatcherFactory> factory_;
};

} // namespace QDNM

#endif
