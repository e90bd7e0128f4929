// Sequences are built from the first position on: those ending at a
// position are, for each terminal ending there in the order added, each
// sequence of the terminal's start followed by it.
#include "arabic_names/arab_voc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace qd {
namespace kyt {
namespace internal {

namespace {

struct Sequence {
  std::vector<QD_ChartSymbol*> terminals;
  double score; // the product of the weights, as the edge computes it
};

double Key(double score) {
  return std::isnan(score) ? -std::numeric_limits<double>::infinity() : score;
}

// Keeps the `limit` best, in their order.
void KeepBest(std::vector<Sequence>& sequences, size_t limit) {
  if (sequences.size() <= limit) return;
  std::vector<size_t> order(sequences.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return Key(sequences[a].score) > Key(sequences[b].score);
  });
  order.resize(limit);
  std::sort(order.begin(), order.end());
  std::vector<Sequence> kept;
  kept.reserve(limit);
  for (size_t i : order) kept.push_back(std::move(sequences[i]));
  sequences = std::move(kept);
}

} // namespace

AR_Voc_Edge::AR_Voc_Edge(const std::vector<QD_ChartSymbol*>& sequence) {
  children = sequence;
  complete = true;
  result.confidence = 1.0;
  result.improvementConfidence = 1.0;
  for (QD_ChartSymbol* symbol : sequence) {
    const auto* t = static_cast<const AR_Terminal*>(symbol);
    const size_t at = result.translation.size();
    if (!t->known)
      result.unknownIndices.insert(result.unknownIndices.end(), {at, at + t->text.size()});
    result.translation += t->text;
    result.improved += t->text;
    result.confidence *= t->weight;
    result.improvementConfidence *= t->weight;
    if (t->tokenInfo) result.tokenInfo.push_back(t->tokenInfo.get());
  }
}

void ArabVoc::run(QD_Chart* chart) {
  const size_t count = chart->positionCount;
  std::vector<std::vector<Sequence>> at(count);
  at[0].push_back({{}, 1.0});
  for (size_t i = 1; i < count; ++i) {
    const QD_ChartPosition* p = chart->position(i);
    if (p == nullptr) continue;
    for (QD_ChartTerminal* terminal : p->inTerminals) {
      const size_t from = terminal->from->index;
      if (from == i) continue; // an empty token would extend its own sequences
      const double weight = static_cast<const AR_Terminal*>(terminal)->weight;
      for (const Sequence& s : at[from]) {
        Sequence longer{s.terminals, s.score * weight};
        longer.terminals.push_back(terminal);
        at[i].push_back(std::move(longer));
      }
    }
    KeepBest(at[i], kMaxSequences);
  }
  QD_ChartPosition* first = chart->position(0);
  QD_ChartPosition* last = chart->position(count - 1);
  if (first == nullptr || last == nullptr) return;
  for (const Sequence& s : at[count - 1])
    chart->addEdge(first, last, std::make_unique<AR_Voc_Edge>(s.terminals));
}

} // namespace internal
} // namespace kyt
} // namespace qd
