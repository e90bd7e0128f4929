// The chart parser of the interpretation grammar: every reading of a
// spelling laid out as edges between offsets, and the complete readings
// listed depth first with the product of their weights.
#ifndef KYT_ARABIC_NAMES_VOLE_PARSER_H
#define KYT_ARABIC_NAMES_VOLE_PARSER_H

#include <memory>
#include <vector>

#include "arabic_names/vole_grammar.h"
#include "qd_ustring.h"

struct QD_VY_Vole_Position;

struct QD_VY_Vole_Edge {
  qd_ustring label;
  double weight = 1.0;
  QD_VY_Vole_Position* from = nullptr;
  QD_VY_Vole_Position* to = nullptr;
};

struct QD_VY_Vole_Position {
  // Leaving this position, in the order added; owned.
  std::vector<std::unique_ptr<QD_VY_Vole_Edge>> edges;
};

class QD_VY_Vole_Chart {
 public:
  // Index = offset in the parsed text; owned.
  std::vector<std::unique_ptr<QD_VY_Vole_Position>> positions;

  explicit QD_VY_Vole_Chart(unsigned count);
  void addEdge(unsigned from, unsigned to, QD_VY_Volege label);
  // Appends the complete readings from position 0, depth first in edge
  // order, until out holds n of them (n = -1: all).
  void nPathsAsString(std::vector<QD_VY_Volege>& out, int n) const;
  void allPathsAsString(std::vector<QD_VY_Volege>& out) const;
  // The same from any position, continuing a reading that so far reads
  // `text` with weight `weight`.
  void nPathsAsStringHelper(const QD_VY_Vole_Position* position, qd_ustring text, double weight,
                            std::vector<QD_VY_Volege>& out, int n) const;
};

class QD_VY_Vole_Parser {
 public:
  // Rewrites the text by the grammar's rules and replaces the chart by one
  // for the result.
  void Parse(const qd_ustring& text, const QD_VY_Vole_Grammar& grammar);
  // One edge from start to start + length per left side of key; true when
  // the key has productions.
  bool addEdgesForString(const qd_ustring& key, int start, int length,
                         const QD_VY_Vole_Grammar& grammar);
  void dumpNParsesAsStrings(std::vector<QD_VY_Volege>& out, int n) const;
  void dumpAllParsesAsStrings(std::vector<QD_VY_Volege>& out) const;

  // Null until the first Parse.
  std::unique_ptr<QD_VY_Vole_Chart> chart;
};

#endif
