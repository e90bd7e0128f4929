// The chart of competing readings of a name: positions at the token
// boundaries of the name's text, terminals that give one reading of one
// token, and edges that rules build over terminals and other edges. Edges
// from the first position to the last that are marked complete are the
// candidate translations of the whole name; the chart ranks them by score.
//
// The chart knows nothing of any language or of how scores are made. It owns
// everything put into it: rules, edges, terminals and positions.
#ifndef KYT_ARABIC_NAMES_CHART_CHART_H
#define KYT_ARABIC_NAMES_CHART_CHART_H

#include <cstddef>
#include <memory>
#include <vector>

#include "qd_kyt_translator_result.h"
#include "qd_ustring.h"

class QD_ChartEdge;
class QD_ChartTerminal;

// One position; the lists do not own their elements (the chart does).
struct QD_ChartPosition {
  explicit QD_ChartPosition(size_t at) : index(at) {}

  size_t index;
  std::vector<QD_ChartEdge*> outEdges;
  std::vector<QD_ChartEdge*> inEdges;
  std::vector<QD_ChartTerminal*> outTerminals;
  std::vector<QD_ChartTerminal*> inTerminals;
};

// The base of terminals and edges; `from` and `to` are set when the symbol
// is added to a chart.
class QD_ChartSymbol {
 public:
  virtual ~QD_ChartSymbol() = default;

  QD_ChartPosition* from = nullptr;
  QD_ChartPosition* to = nullptr;
  // Set only on edges that are candidate results of the whole chart.
  bool complete = false;
};

class QD_ChartTerminal : public QD_ChartSymbol {
 public:
  ~QD_ChartTerminal() override = default;
};

// One candidate translation of the text an edge covers; owned by its edge.
struct QD_ChartResult {
  qd_ustring translation;
  double confidence = 0.0;
  qd_ustring improved;
  double improvementConfidence = 0.0;
  // Begin and end offsets into `translation` of transliterated stretches.
  std::vector<size_t> unknownIndices;
  // Not owned: the terminals that contributed own them.
  std::vector<const qd::kyt::TokenInfo*> tokenInfo;
  std::vector<unsigned> languagesOfOrigin;
  // One begin and end pair into `translation` per language of origin.
  std::vector<size_t> originSpans;
  size_t originSpanCount = 0;
};

class QD_ChartEdge : public QD_ChartSymbol {
 public:
  ~QD_ChartEdge() override = default;
  virtual QD_ChartResult* getResult() = 0;
  // Higher is better.
  virtual double getScore() = 0;

  // What the edge is built from, in text order; owned by the chart.
  std::vector<QD_ChartSymbol*> children;
};

class QD_Chart;

class QD_ChartRule {
 public:
  virtual void run(QD_Chart* chart) = 0;
  virtual ~QD_ChartRule() = default;
};

class QD_Chart {
 public:
  explicit QD_Chart(const qd_ustring& text);
  ~QD_Chart();
  QD_Chart(const QD_Chart&) = delete;
  QD_Chart& operator=(const QD_Chart&) = delete;

  // The position at `index`, made on first request; null past the text.
  QD_ChartPosition* createPos(size_t index);

  // Both take the symbol first, so that it is freed with the chart even when
  // the addition fails: a null position, or `from` after `to`, throws
  // TranslatorComputationException and links the symbol nowhere.
  void addEdge(QD_ChartPosition* from, QD_ChartPosition* to, std::unique_ptr<QD_ChartEdge> edge);
  void addTerminal(QD_ChartPosition* from, QD_ChartPosition* to,
                   std::unique_ptr<QD_ChartTerminal> terminal);

  // Runs every rule once, in list order.
  void applyRules();

  // The results of the best `n` complete edges from the first position to
  // the last, by descending score, equal scores in the order added; empty
  // when position 0 was never made. Valid while the chart lives.
  std::vector<QD_ChartResult*> getResults(unsigned n);

  // The position at `index` when it exists, else null (also past the text).
  QD_ChartPosition* position(size_t index) const {
    return index < positionCount ? positions[index].get() : nullptr;
  }

  const size_t positionCount;
  const qd_ustring text;
  std::vector<std::unique_ptr<QD_ChartEdge>> edges;
  std::vector<std::unique_ptr<QD_ChartPosition>> positions;
  std::vector<std::unique_ptr<QD_ChartTerminal>> terminals;
  // The caller appends the rules to run.
  std::vector<std::unique_ptr<QD_ChartRule>> rules;
};

#endif
