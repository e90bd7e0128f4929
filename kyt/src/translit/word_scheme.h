// A table-driven scheme that rewrites each white-space token through its
// four tables and puts one space between the rewritten tokens.
#ifndef KYT_TRANSLIT_WORD_SCHEME_H
#define KYT_TRANSLIT_WORD_SCHEME_H

#include <vector>

#include "translit/simple_xlit_singleton.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

// The tables of one scheme, in the order INITIAL, main, FINAL, ENTIRE.
struct SchemeTables {
  const SimpleXLitMappingTable* initial;
  const SimpleXLitMappingTable* main;
  const SimpleXLitMappingTable* final;
  const SimpleXLitMappingTable* entire;
};

class WordScheme : public Transliterator {
 public:
  WordScheme(const QD_Text_Domain& source, const QD_Text_Domain& target,
             SimpleXLitSingleton& singleton, const SchemeTables& tables)
      : Transliterator(source, target), singleton_(singleton), tables_(tables) {}

  // Each token through the tables, its flag kept, appended to output.
  void mapTokens(const std::vector<KYTToken>& input, std::vector<KYTToken>& output) const {
    singleton_.FullyInitialize(tables_.initial, tables_.main, tables_.final, tables_.entire);
    for (const KYTToken& token : input) {
      output.push_back({map(token.text, singleton_.initialMap(), singleton_.mainMap(),
                            singleton_.finalMap(), singleton_.entireMap()),
                        token.known});
    }
  }

  void process(const std::vector<KYTToken>& input, unsigned,
               std::vector<KYTToken>& output) const override {
    singleton_.FullyInitialize(tables_.initial, tables_.main, tables_.final, tables_.entire);
    for (const KYTToken& token : input) {
      output.push_back({map(token.text, singleton_.initialMap(), singleton_.mainMap(),
                            singleton_.finalMap(), singleton_.entireMap()),
                        token.known});
      output.push_back({qd_ustring(1, SPACE), true}); // one unit: no allocation
    }
    if (!output.empty()) output.pop_back();
  }

 private:
  SimpleXLitSingleton& singleton_;
  SchemeTables tables_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
