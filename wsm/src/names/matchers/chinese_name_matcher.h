// The Chinese matcher: two names in Han characters compared character by
// character through their readings by the hanzi similarity engine. The
// engine and the Chinese analyzer that supplies the readings are shared by
// the process: the first start-up opens them below the matcher
// environment's root, Shutdown frees them, and a matcher scores nothing
// while they are not started.
#ifndef QD_WSM_NAMES_MATCHERS_CHINESE_NAME_MATCHER_H
#define QD_WSM_NAMES_MATCHERS_CHINESE_NAME_MATCHER_H

#include "names/matchers/name_matcher_impl.h"
#include "names/variants/han/hanzi_similarity.h"

#include <vector>

class QD_ChineseMorphologicalAnalyzer;
class QD_WUX_Coordinator;
class QD_WUX_OptionSet;

namespace QDNM {

class ChineseNameMatcher : public NameMatcherImpl {
 public:
  ~ChineseNameMatcher() override = default;

  // Starts the engine, the coordinator and the analyzer that are not
  // started yet. Needs an open matcher environment
  // (EnvironmentInitializationException); a failure throws
  // MatcherFactoryException and leaves nothing half made, so that a later
  // start-up tries again.
  static void Startup();
  // Frees the engine, the analyzer and the coordinator. Comparisons
  // running meanwhile finish on the engine they hold.
  static void Shutdown();
  // Engine and analyzer both present.
  static bool IsStarted();

  using NameMatcherImpl::Match;
  // The hanzi comparison for a Han query (Hani, Hans, Hant); 0 and 0 for
  // any other.
  void Match(const Name& query, const Name& reference, double& queryScore,
             double& referenceScore) override;
  // Writes nothing while the data is not started.
  void hanzi_match(const Name& query, const Name& reference, double& queryScore,
                   double& referenceScore);
  // The similarity (0..1) of the first length1 and length2 units of the two
  // texts (each cut at a 0 unit); 0 while the data is not started.
  double matchToken(const unsigned short* text1, unsigned length1, const unsigned short* text2,
                    unsigned length2);

  // The readings of the first count characters of the text (cut at a 0
  // unit); false, with out empty, while the data is not started.
  static bool getHanziData(const unsigned short* text, std::vector<HanziData>& out, unsigned count);
  static bool getHanziData(const Name& name, std::vector<HanziData>& out);

  // How start-up makes the coordinator and the analyzer; tests replace
  // them to reach each failure. Null members restore the real ones.
  struct Makers {
    QD_WUX_Coordinator* (*coordinator)(const QD_WUX_OptionSet& options) = nullptr;
    QD_ChineseMorphologicalAnalyzer* (*analyzer)(QD_WUX_Coordinator& coordinator) = nullptr;
  };
  static void SetMakers(const Makers& makers);
  // Which of the three shared objects exist.
  struct State {
    bool engine, coordinator, analyzer;
  };
  static State CurrentState();
};

} // namespace QDNM

#endif
