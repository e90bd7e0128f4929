// A Chinese analyzer over an option set built in the test, and the tokens it
// gives for a document fed in pieces.
#ifndef QD_WSM_TEST_ZH_ANALYZER_FIXTURES_H
#define QD_WSM_TEST_ZH_ANALYZER_FIXTURES_H

#include "qd_chinese_morphological_analyzer.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_option_set.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qdwsmtest {

struct ZhToken {
  int rc = 0;
  uint32_t type = 0;
  uint32_t start = 0;
  uint32_t end = 0;
  std::u16string text;
  std::u16string form; // dictionary form
  uint32_t primaryPOS = 0;
  bool maybeCompound = false;
  std::vector<uint8_t> pattern;
};

struct ZhAnalyzerSetup {
  std::vector<std::string> dictionaries;
  std::string stopwords; // empty: none
  std::string readings;  // empty: none
  QD_WUX_InstanceOptions options;
};

class ZhAnalyzerRig {
 public:
  explicit ZhAnalyzerRig(const ZhAnalyzerSetup& setup);
  QD_WUX_OptionSet set;
  std::unique_ptr<QD_WUX_Coordinator> coordinator;
  std::unique_ptr<QD_ChineseMorphologicalAnalyzer> analyzer;
};

// Every token of one document fed as the given pieces, NoMoreData after the
// last; the caller's token buffer holds `capacity` units.
std::vector<ZhToken> Analyze(QD_ChineseMorphologicalAnalyzer& analyzer,
                             const std::vector<std::u16string>& pieces, unsigned capacity = 1024);
// The tokens queued now (until NextToken returns 2 or 3).
void Drain(QD_ChineseMorphologicalAnalyzer& analyzer, std::vector<ZhToken>& out,
           unsigned capacity = 1024);

} // namespace qdwsmtest

#endif
