// The Chinese morphological analyzer: UTF-16 Chinese text in, tokens out,
// by the streaming protocol of qd_morphological_analyzer.h. White space,
// punctuation, control and undefined units become tokens at once; runs of
// Han and Latin text, numbers and other scripts are handed to the Chinese
// segmenter whenever they end (a run never crosses a buffer). Tokens pass a
// stop-word check on their way to the output queue. The analyzer also
// splits compounds, normalises numeric tokens and gives pinyin readings
// through its coordinator.
#ifndef QD_CHINESE_MORPHOLOGICAL_ANALYZER_H
#define QD_CHINESE_MORPHOLOGICAL_ANALYZER_H

#include "qd_morphological_analyzer.h"
#include "qd_reading_interfaces.h"
#include "qd_wsm_export.h"
#include "qd_wux_coordinator.h"
#include "qd_wux_instance_options.h"

#include <memory>

namespace qd::wsm::internal {
class ZhAnalyzer;
struct ZhAnalyzerAccess;
} // namespace qd::wsm::internal

class QD_WSM_EXPORT QD_ChineseMorphologicalAnalyzer : public QD_MorphologicalAnalyzer {
 public:
  // Over the coordinator's dictionaries and stop words with a copy of its
  // instance options; the coordinator must outlive the analyzer.
  explicit QD_ChineseMorphologicalAnalyzer(QD_WUX_Coordinator& coordinator);
  ~QD_ChineseMorphologicalAnalyzer() override;
  QD_ChineseMorphologicalAnalyzer(const QD_ChineseMorphologicalAnalyzer&) = delete;
  QD_ChineseMorphologicalAnalyzer& operator=(const QD_ChineseMorphologicalAnalyzer&) = delete;

  // A segmenter exists and the coordinator provided a dictionary set.
  bool IsValid() const override;
  void SetBuffer(const QD_Char16Buf& buffer) override;
  void NoMoreData() override;
  // 1, -2 for a token cut to the caller's capacities, 3 when more text is
  // wanted, 2 after NoMoreData once the queue is empty; -50 without
  // implementation.
  int NextToken(QD_XMA_Result& result) override;
  // 1, -2 when not every component fitted (or the token text was shorter
  // than its pattern), -51 for a null array, -1 for an invalid analyzer.
  int DecomposeCompound(const QD_XMA_Result& result, QD_CompoundComponent* components,
                        unsigned& count) const override;

  void GetOptions(QD_WUX_InstanceOptions& options) const;
  // Discards the queued tokens, then rebuilds the segmenter and the pools.
  void SetOptions(const QD_WUX_InstanceOptions& options);
  // The reading of a token through the coordinator's reading environment;
  // -1 when it has none or gives no context, -50 without implementation.
  int GetReadingForToken(QD_XMA_Result& result, unsigned type, unsigned flags,
                         unsigned short separator, unsigned short unknownMark,
                         QD_Reading_Array* readings);

 private:
  friend struct qd::wsm::internal::ZhAnalyzerAccess;
  std::unique_ptr<qd::wsm::internal::ZhAnalyzer> impl_;
};

#endif
