// A vote between native and foreign readings: where the majority's kind is
// missing at a token, a weaker copy of the minority's first reading is added
// as the majority's kind. No configuration of the translator offers the
// rule; it can be put into any chart's rule list.
#ifndef KYT_ARABIC_NAMES_MAJORITY_RULES_UNKNOWN_H
#define KYT_ARABIC_NAMES_MAJORITY_RULES_UNKNOWN_H

#include <utility>
#include <vector>

#include "arabic_names/chart/chart.h"

namespace qd {
namespace kyt {
namespace internal {

class MajorityRulesUnknown : public QD_ChartRule {
 public:
  void run(QD_Chart* chart) override;

  // Native and foreign votes of the positions reachable from `position`
  // that the walk has not visited yet.
  std::pair<unsigned, unsigned> getNativeForeignCounts(QD_ChartPosition* position);
  void duplicateEdges(bool nativeMajority, QD_ChartPosition* position);
  // Rescales the weights of competing readings from `position` on, over the
  // chart of the last run (or none when the rule never ran).
  void reweightEdges(bool nativeMajority, QD_ChartPosition* position);

 private:
  // Calls `visit` on `start` and on every position reachable from it
  // through terminal end positions, each once.
  template <typename Visit>
  void walk(QD_ChartPosition* start, Visit visit);

  std::vector<bool> visited;
  QD_Chart* chart = nullptr;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
