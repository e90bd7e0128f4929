// The vocalisation rule for names translated within Arabic script: the
// terminals' texts are already vocalised readings, and every sequence of
// terminals covering the name becomes one complete edge.
//
// The sequences multiply with the tokens, so each position keeps only the
// kMaxSequences best sequences ending there (by the product of their
// weights, ties in the order of the full enumeration): the best of the
// whole name always extend best ones. A name with fewer sequences gets all.
#ifndef KYT_ARABIC_NAMES_ARAB_VOC_H
#define KYT_ARABIC_NAMES_ARAB_VOC_H

#include <cstddef>
#include <vector>

#include "arabic_names/ar_terminal.h"
#include "arabic_names/chart/chart.h"

namespace qd {
namespace kyt {
namespace internal {

// Children: the Arabic terminals of one sequence, in text order.
class AR_Voc_Edge : public QD_ChartEdge {
 public:
  explicit AR_Voc_Edge(const std::vector<QD_ChartSymbol*>& sequence);
  QD_ChartResult* getResult() override { return &result; }
  double getScore() override { return result.confidence; }

  QD_ChartResult result;
};

class ArabVoc : public QD_ChartRule {
 public:
  static constexpr size_t kMaxSequences = 2048;
  void run(QD_Chart* chart) override;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
