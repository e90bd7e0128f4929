/*
 * Finds the weighted readings of a spelling. Parse applies the rewrites and builds a chart whose
 * positions lie between the units of the text, with an edge for each production that matches a
 * stretch; the dump methods then walk from the first position to the last, joining labels and
 * multiplying weights. Before the first Parse there is no chart and the dumps add nothing.
 */
#include "arabic_names/vole_parser.h"

#include <algorithm>
#include <utility>

namespace {

// Replaces every occurrence of find, left to right, resuming after each
// replacement (an empty find text is refused by the grammar).
void ReplaceAll(qd_ustring& text, const qd_ustring& find, const qd_ustring& replacement) {
  if (find.empty()) return;
  // Resuming behind the replacement lets a rule such as "a" to "aa" come to an end.
  for (size_t at = text.find(find); at != qd_ustring::npos;
       at = text.find(find, at + replacement.size())) {
    text.replace(at, find.size(), replacement);
  }
}

} // namespace

QD_VY_Vole_Chart::QD_VY_Vole_Chart(unsigned count) {
  positions.reserve(count);
  for (unsigned i = 0; i < count; ++i) positions.push_back(std::make_unique<QD_VY_Vole_Position>());
}

// Edges refer to positions by raw pointer; these hold because the chart owns each position through
// its own unique_ptr. The indices are not checked against the count.
void QD_VY_Vole_Chart::addEdge(unsigned from, unsigned to, QD_VY_Volege label) {
  auto edge = std::make_unique<QD_VY_Vole_Edge>();
  edge->label = std::move(label.text);
  edge->weight = label.weight;
  edge->from = positions[from].get();
  edge->to = positions[to].get();
  positions[from]->edges.push_back(std::move(edge));
}

void QD_VY_Vole_Chart::nPathsAsString(std::vector<QD_VY_Volege>& out, int n) const {
  if (positions.empty()) return;
  nPathsAsStringHelper(positions[0].get(), qd_ustring(), 1.0, out, n);
}

void QD_VY_Vole_Chart::allPathsAsString(std::vector<QD_VY_Volege>& out) const {
  nPathsAsString(out, -1);
}

// With n = -1 there is no limit. Otherwise n bounds the size of out including what it held on
// entry: with two items there and n = 3, one reading is added at most.
void QD_VY_Vole_Chart::nPathsAsStringHelper(const QD_VY_Vole_Position* position, qd_ustring text,
                                            double weight, std::vector<QD_VY_Volege>& out,
                                            int n) const {
  // Depth first with an explicit stack, so that a long spelling (one edge
  // per unit) cannot exhaust the call stack. Each frame remembers the
  // reading's length and weight on arrival and the next edge to follow.
  struct Frame {
    const QD_VY_Vole_Position* position;
    size_t next_edge;
    size_t text_length;
    double weight;
  };
  auto full = [&] { return n != -1 && out.size() >= static_cast<size_t>(n); };
  if (full()) return;
  std::vector<Frame> stack{{position, 0, text.size(), weight}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    const auto& edges = top.position->edges;
    if (edges.empty()) {
      out.push_back(QD_VY_Volege{text, top.weight});
      stack.pop_back();
      if (full()) return;
      continue;
    }
    if (top.next_edge == edges.size()) {
      stack.pop_back();
      continue;
    }
    const QD_VY_Vole_Edge& edge = *edges[top.next_edge++];
    // Cuts off what the previous sibling edge and its descendants appended, since all frames share
    // one text.
    text.resize(top.text_length);
    text += edge.label;
    // The child is complete before the push, because a growing stack can invalidate the reference
    // top.
    const Frame child{edge.to, 0, text.size(), top.weight * edge.weight};
    stack.push_back(child);
  }
}

void QD_VY_Vole_Parser::Parse(const qd_ustring& input, const QD_VY_Vole_Grammar& grammar) {
  qd_ustring text = input;
  // Each rule works on the result of the one before: with "a=>b" then "b=>c", an "a" ends as "c".
  for (const auto& rule : grammar.rewriteRules) ReplaceAll(text, rule.first, rule.second);
  const size_t n = text.size();
  // A text of n units has n + 1 positions. An empty text gets a single position without edges,
  // which yields one empty reading of weight 1.0.
  chart = std::make_unique<QD_VY_Vole_Chart>(static_cast<unsigned>(n + 1));
  const size_t longest = grammar.getMaxLengthUnitProductions();
  for (size_t p = 0; p < n; ++p) {
    const QD_VY_Volege unit{qd_ustring(1, text[p]), 1.0};
    if (longest == 0) {
      chart->addEdge(static_cast<unsigned>(p), static_cast<unsigned>(p + 1), unit);
      continue;
    }
    // Longer keys first; at one length the plain key before the anchored
    // forms, which exist only for stretches shorter than the longest key.
    for (size_t i = std::min(n - p, longest); i >= 1; --i) {
      const qd_ustring s = text.substr(p, i);
      const int start = static_cast<int>(p);
      const int length = static_cast<int>(i);
      bool found = addEdgesForString(s, start, length, grammar);
      // The anchor makes the key one unit longer than the stretch, hence i < longest. The edge
      // still spans only the stretch: "^ab" is looked up with three units but leads from position
      // 0 to 2.
      if (p == 0 && i < longest) {
        qd_ustring anchored(1, '^');
        anchored += s;
        found = addEdgesForString(anchored, start, length, grammar) || found;
      }
      if (p + i == n && i < longest) {
        qd_ustring anchored = s;
        anchored.push_back('$');
        found = addEdgesForString(anchored, start, length, grammar) || found;
      }
      // The unit stands for itself only if no key of one unit, plain or anchored, matched here.
      // Matches of longer stretches do not count, so every position before the last has an edge to
      // the next one.
      if (i == 1 && !found) {
        chart->addEdge(static_cast<unsigned>(p), static_cast<unsigned>(p + 1), unit);
      }
    }
  }
}

bool QD_VY_Vole_Parser::addEdgesForString(const qd_ustring& key, int start, int length,
                                          const QD_VY_Vole_Grammar& grammar) {
  const std::vector<QD_VY_Volege>* productions = grammar.findUnitProductions(key);
  if (!productions || !chart) return productions != nullptr;
  for (const QD_VY_Volege& left : *productions) {
    chart->addEdge(static_cast<unsigned>(start), static_cast<unsigned>(start + length), left);
  }
  return true;
}

void QD_VY_Vole_Parser::dumpNParsesAsStrings(std::vector<QD_VY_Volege>& out, int n) const {
  if (chart) chart->nPathsAsString(out, n);
}

void QD_VY_Vole_Parser::dumpAllParsesAsStrings(std::vector<QD_VY_Volege>& out) const {
  if (chart) chart->allPathsAsString(out);
}
