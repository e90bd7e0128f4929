// The per-token edges: each renders exactly one terminal, its only child.
#ifndef KYT_ARABIC_NAMES_AR_TOKEN_EDGES_H
#define KYT_ARABIC_NAMES_AR_TOKEN_EDGES_H

#include <memory>

#include "arabic_names/ar_terminal.h"
#include "arabic_names/chart/chart.h"

namespace qd {
namespace kyt {
namespace internal {

class AR_Common : public QD_ChartEdge {
 public:
  AR_Common(AR_Terminal* terminal, AR_SymbolType readingType,
            std::unique_ptr<QD_ChartResult> rendering)
      : type(readingType), result(std::move(rendering)) {
    children.push_back(terminal);
  }
  QD_ChartResult* getResult() override { return result.get(); }

  AR_SymbolType type;
  std::unique_ptr<QD_ChartResult> result; // null for garbage
};

// A translation or transliteration of the terminal; scored by its result.
class AR_XlatEdge : public AR_Common {
 public:
  using AR_Common::AR_Common;
  double getScore() override { return result->confidence; }
};

// A native reading; the full-name rule transliterates the child itself.
class AR_XlitEdge : public AR_Common {
 public:
  AR_XlitEdge(AR_Terminal* terminal, AR_SymbolType readingType,
              std::unique_ptr<QD_ChartResult> placeholder, double edgeScore)
      : AR_Common(terminal, readingType, std::move(placeholder)), score(edgeScore) {}
  double getScore() override { return score; }

  double score;
};

// Characters that pass through unchanged.
class AR_GarbageEdge : public AR_Common {
 public:
  explicit AR_GarbageEdge(AR_Terminal* terminal) : AR_Common(terminal, Garbage, nullptr) {}
  double getScore() override { return 1.0; }
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
