/*
 * Turns the grammar text into two stores, the rewrite list and the production maps indexed by key
 * length, and answers lookups from the latter. Create cuts the text into rules, AddRule tells the
 * two kinds apart by their arrow, and AddProduction strips the weight from a key before filing it,
 * so lookups use the bare key.
 */
#include "arabic_names/vole_grammar.h"

namespace {

qd_ustring Units(const char* ascii) {
  qd_ustring out;
  for (; *ascii; ++ascii) out.push_back(static_cast<unsigned char>(*ascii));
  return out;
}

const qd_ustring& RuleSeparator() {
  static const qd_ustring s = Units("&");
  return s;
}
const qd_ustring& RewriteArrow() {
  static const qd_ustring s = Units("=>");
  return s;
}
const qd_ustring& ProductionArrow() {
  static const qd_ustring s = Units("->");
  return s;
}
const qd_ustring& KeySeparator() {
  static const qd_ustring s = Units("|");
  return s;
}

} // namespace

// The grammar is allocated with new and handed over; the caller has to delete it.
int QD_VY_Vole_Grammar::Create(const unsigned short* text, QD_VY_Vole_Grammar*& grammar) {
  if (!text) return -51;
  grammar = new QD_VY_Vole_Grammar;
  std::vector<qd_ustring> rules;
  Tokenize(qd_ustring(text), rules, RuleSeparator());
  for (const qd_ustring& rule : rules) {
    if (!rule.empty()) grammar->AddRule(rule);
  }
  return 1;
}

void QD_VY_Vole_Grammar::AddRule(const qd_ustring& rule) {
  std::vector<qd_ustring> fields;
  // Exactly two fields are required: "A=>B=>C" gives three and goes on to the test for "->".
  if (Tokenize(rule, fields, RewriteArrow()) == 2) {
    // Replacing the empty text would never advance through the input.
    if (!fields[0].empty()) rewriteRules.emplace_back(fields[0], fields[1]);
    return;
  }
  // Only the first two fields count; a rule without an arrow has no keys.
  if (Tokenize(rule, fields, ProductionArrow()) < 2) return;
  const qd_ustring left = fields[0];
  std::vector<qd_ustring> keys;
  Tokenize(fields[1], keys, KeySeparator());
  for (qd_ustring& key : keys) AddProduction(left, std::move(key));
}

// The key "k.25" is stored as "k" with weight 2 * 0.1 + 5 * 0.01 = 0.25. A key listed twice keeps
// both entries, in order.
void QD_VY_Vole_Grammar::AddProduction(const qd_ustring& left, qd_ustring key) {
  double weight = 1.0;
  const size_t point = key.find('.');
  if (point != qd_ustring::npos) {
    // Digits are not checked: every unit counts by its value less '0'.
    weight = 0.0;
    double scale = 0.1;
    for (size_t i = point + 1; i < key.size(); ++i, scale /= 10) {
      weight += (static_cast<double>(key[i]) - 48.0) * scale;
    }
    key.erase(point);
  }
  if (unitProductionsByLength.size() <= key.size()) unitProductionsByLength.resize(key.size() + 1);
  unitProductionsByLength[key.size()][key].push_back(QD_VY_Volege{left, weight});
}

size_t QD_VY_Vole_Grammar::Tokenize(const qd_ustring& text, std::vector<qd_ustring>& fields,
                                    const qd_ustring& separator) {
  fields.clear();
  if (text.empty()) return 0;
  if (separator.empty()) {
    fields.push_back(text);
    return 1;
  }
  size_t start = 0;
  for (;;) {
    const size_t found = text.find(separator, start);
    if (found == qd_ustring::npos) {
      fields.push_back(text.substr(start));
      break;
    }
    fields.push_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  return fields.size();
}

// The result points into the grammar's own map and must not outlive it.
const std::vector<QD_VY_Volege>* QD_VY_Vole_Grammar::findUnitProductions(
    const qd_ustring& key) const {
  if (key.size() >= unitProductionsByLength.size()) return nullptr;
  const ProductionMap& map = unitProductionsByLength[key.size()];
  const auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// Anchors count towards the length, so "^k" has length 2; the parser depends on this when it
// limits its stretches.
size_t QD_VY_Vole_Grammar::getMaxLengthUnitProductions() const {
  return unitProductionsByLength.empty() ? 0 : unitProductionsByLength.size() - 1;
}
