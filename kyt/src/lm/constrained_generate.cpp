// Restoring omitted characters under a trigram model.
//
// The text c (with one start and one end symbol) is consumed column by
// column; a column's cells are the ordered pairs (x, y) of the symbols of c
// and the allowed characters, y being the last symbol written and x the one
// before it. Column t holds the best path that has written c[t] or, after
// c[t - 1], one or more allowed characters on the way to c[t]. Cells are
// filled in one pass per column, in this order:
//   (p, q)  from (x, p) of the previous column: q written after p;
//   (p, a)  from (x, p) of the previous column: a inserted after p;
//   (i, j)  from (p, i) and (l, i) of this column: j inserted after i;
//   (i, q)  from (k, i) of this column: q written after the insertion i.
// A source counts only when its score is positive and not below the cell's
// best (no value exceeds 1 in a model of probabilities), a candidate wins
// only when strictly better, so the first of equal paths stays. A cell never
// takes itself as its source, so the back links cannot loop even when a
// model holds values above 1. The best (x, end) of the last column, traced
// back, is the output.
#include <algorithm>

#include "lm/ngram_lm.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// A bound on the trellis (32 bytes a cell) far above what names need.
constexpr size_t kMaxCells = size_t{1} << 24;

struct Cell {
  double score = 0.0;
  int state = 0;
  // The source cell: column and pair, -1 when there is none.
  long column = -1;
  size_t pair = 0;
};

} // namespace

qd_ustring NgramLM::constrainedGenerate(qd_ustring text,
                                        std::vector<unsigned short> allowed) const {
  if (order_ != 3) return text;
  std::vector<int> c = convertToCps(text);
  c.insert(c.begin(), 1);
  c.push_back(2);
  // Distinct allowed characters, in their first order.
  std::vector<int> a;
  for (unsigned short u : allowed) {
    if (std::find(a.begin(), a.end(), u) == a.end()) a.push_back(u);
  }
  for (int s : a) {
    if (std::find(c.begin(), c.end(), s) != c.end()) return text;
  }

  // Number the symbols: those of c in order of first appearance, then the
  // allowed ones.
  std::vector<int> symbols;
  for (int s : c) {
    if (std::find(symbols.begin(), symbols.end(), s) == symbols.end()) symbols.push_back(s);
  }
  const size_t firstAllowed = symbols.size();
  symbols.insert(symbols.end(), a.begin(), a.end());
  const size_t K = symbols.size();
  auto number = [&](int s) {
    return static_cast<size_t>(std::find(symbols.begin(), symbols.end(), s) - symbols.begin());
  };

  const size_t L = c.size();
  if (K * K > kMaxCells / L) {
    throw TranslatorComputationException("Text too long for restoring characters");
  }
  std::vector<std::vector<Cell>> trellis(L, std::vector<Cell>(K * K));
  const size_t start = number(1);
  for (size_t y = 0; y < K; ++y) trellis[0][start * K + y].score = 1.0;

  // Offers the path through source cell (sc, sx, sy) extended by symbol
  // number z to cell (sy, z) of column t.
  auto relax = [&](size_t t, size_t sc, size_t sx, size_t sy, size_t z) {
    const size_t target = sy * K + z;
    const size_t source = sx * K + sy;
    if (sc == t && source == target) return;
    const Cell& from = trellis[sc][source];
    Cell& to = trellis[t][target];
    if (!(from.score > 0.0) || from.score < to.score) return;
    const double candidate = from.score * lookup({symbols[sx], symbols[sy], symbols[z]});
    if (candidate > to.score) {
      to.score = candidate;
      to.state = symbols[z];
      to.column = static_cast<long>(sc);
      to.pair = source;
    }
  };

  for (size_t t = 1; t < L; ++t) {
    const size_t p = number(c[t - 1]);
    const size_t q = number(c[t]);
    for (size_t x = 0; x < K; ++x) relax(t, t - 1, x, p, q);
    for (size_t ai = firstAllowed; ai < K; ++ai)
      for (size_t x = 0; x < K; ++x) relax(t, t - 1, x, p, ai);
    for (size_t i = firstAllowed; i < K; ++i) {
      for (size_t j = firstAllowed; j < K; ++j) {
        relax(t, t, p, i, j);
        for (size_t l = firstAllowed; l < K; ++l) relax(t, t, l, i, j);
      }
      for (size_t k = 0; k < K; ++k) relax(t, t, k, i, q);
    }
  }

  const size_t end = number(2);
  const std::vector<Cell>& last = trellis[L - 1];
  size_t best = end; // (0, end)
  for (size_t x = 0; x < K; ++x) {
    if (last[x * K + end].score > last[best].score) best = x * K + end;
  }
  const Cell* cell = &last[best];
  if (cell->column < 0) return text;
  std::vector<int> output;
  for (cell = &trellis[static_cast<size_t>(cell->column)][cell->pair]; cell->column >= 0;
       cell = &trellis[static_cast<size_t>(cell->column)][cell->pair]) {
    output.push_back(cell->state);
  }
  std::reverse(output.begin(), output.end());
  return convertToString(output);
}

} // namespace internal
} // namespace kyt
} // namespace qd
