// The interpretation grammar of Latin spellings: whole-text rewrites applied
// before parsing, and unit productions that let a stretch of a spelling
// stand for another text with a weight. The grammar text travels inside the
// interpretation-grammar dictionary and is read once when it is opened.
//
// Grammar text: rules separated by "&". "A=>B" rewrites every A into B.
// "L->k1|k2.5|^k3|k4$" lets each key be read as L; a key's suffix from its
// first "." is a decimal weight (".5" is 0.5, "." is 0.0, none is 1.0); "^"
// and "$" anchor a key to the start or the end of the spelling.
#ifndef KYT_ARABIC_NAMES_VOLE_GRAMMAR_H
#define KYT_ARABIC_NAMES_VOLE_GRAMMAR_H

#include <map>
#include <utility>
#include <vector>

#include "qd_ustring.h"

// One weighted text: a production's left side with its weight, or a whole
// reading with the product of its edge weights.
struct QD_VY_Volege {
  qd_ustring text;
  double weight = 1.0;
};

class QD_VY_Vole_Grammar {
 public:
  typedef std::map<qd_ustring, std::vector<QD_VY_Volege>> ProductionMap;

  // Stores a new grammar in `grammar` and returns 1; -51 and nothing made
  // for a null text. Rules that no stored grammar holds (neither "=>" nor
  // "->", or a rewrite of the empty text) are skipped.
  static int Create(const unsigned short* text, QD_VY_Vole_Grammar*& grammar);

  // Empties fields and fills it with the pieces of text between
  // separators, empty ones included (a trailing separator gives a final
  // empty field); an empty text gives none. Returns the number of fields.
  static size_t Tokenize(const qd_ustring& text, std::vector<qd_ustring>& fields,
                         const qd_ustring& separator);

  // The left sides a key may be read as, in grammar order; null when the
  // key has none.
  const std::vector<QD_VY_Volege>* findUnitProductions(const qd_ustring& key) const;
  // The length of the longest key, 0 when there is none.
  size_t getMaxLengthUnitProductions() const;

  // Index = key length in units, 0 up to the longest key.
  std::vector<ProductionMap> unitProductionsByLength;
  // (text to find, replacement), in grammar order.
  std::vector<std::pair<qd_ustring, qd_ustring>> rewriteRules;

 private:
  QD_VY_Vole_Grammar() = default;
  void AddRule(const qd_ustring& rule);
  void AddProduction(const qd_ustring& left, qd_ustring key);
};

#endif
