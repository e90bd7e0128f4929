// The chart: positions made on request, symbols linked into the positions
// they span, rules run in order, and the complete spanning edges ranked.
#include "arabic_names/chart/chart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "qd_kyt_exceptions.h"

namespace {

// Called after the chart has taken the symbol: on failure it is freed with
// the chart, never leaked by the caller.
void CheckSpan(const QD_ChartPosition* from, const QD_ChartPosition* to, const char* what) {
  if (from == nullptr || to == nullptr) throw qd::kyt::TranslatorComputationException(what);
  if (from->index > to->index)
    throw qd::kyt::TranslatorComputationException("Chart symbol ends before it starts");
}

} // namespace

QD_Chart::QD_Chart(const qd_ustring& chartText)
    : positionCount(chartText.size() + 1), text(chartText) {
  positions.resize(positionCount);
}

QD_Chart::~QD_Chart() {
  // Rules first (they may hold pointers into the chart), then the edges,
  // which free their own results, then the terminals the edges were built on.
  // Each list in the order added.
  for (auto& r : rules) r.reset();
  for (auto& e : edges) e.reset();
  for (auto& t : terminals) t.reset();
}

QD_ChartPosition* QD_Chart::createPos(size_t index) {
  if (index >= positionCount) return nullptr;
  if (!positions[index]) positions[index] = std::make_unique<QD_ChartPosition>(index);
  return positions[index].get();
}

void QD_Chart::addEdge(QD_ChartPosition* from, QD_ChartPosition* to,
                       std::unique_ptr<QD_ChartEdge> edge) {
  QD_ChartEdge* e = edge.get();
  edges.push_back(std::move(edge));
  CheckSpan(from, to, "Chart edge added at a position outside the text");
  e->from = from;
  e->to = to;
  from->outEdges.push_back(e);
  to->inEdges.push_back(e);
}

void QD_Chart::addTerminal(QD_ChartPosition* from, QD_ChartPosition* to,
                           std::unique_ptr<QD_ChartTerminal> terminal) {
  QD_ChartTerminal* t = terminal.get();
  terminals.push_back(std::move(terminal));
  CheckSpan(from, to, "Chart terminal added at a position outside the text");
  t->from = from;
  t->to = to;
  from->outTerminals.push_back(t);
  to->inTerminals.push_back(t);
}

void QD_Chart::applyRules() {
  // By index: a rule may append to the list while it runs.
  for (size_t i = 0; i < rules.size(); ++i) rules[i]->run(this);
}

std::vector<QD_ChartResult*> QD_Chart::getResults(unsigned n) {
  std::vector<QD_ChartResult*> results;
  const QD_ChartPosition* first = positions[0].get();
  if (n == 0 || first == nullptr) return results;
  // Each score is asked once; a score that is not a number ranks last, so
  // the order stays a strict weak order whatever an edge returns.
  std::vector<std::pair<double, QD_ChartEdge*>> kept;
  for (QD_ChartEdge* edge : first->outEdges) {
    if (edge->complete && edge->to->index == positionCount - 1) {
      const double score = edge->getScore();
      kept.emplace_back(std::isnan(score) ? -std::numeric_limits<double>::infinity() : score, edge);
    }
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  const size_t count = std::min<size_t>(n, kept.size());
  for (size_t i = 0; i < count; ++i) results.push_back(kept[i].second->getResult());
  return results;
}
