// What the Chinese lattice asks of single units again and again (the script,
// the general category, punctuation or symbol), read from one table of the
// plane built on first use from the character properties. The tiling of
// unknown words and the pseudo-dictionary's runs ask for every unit of every
// run, several times each; the properties' own lookups cost several times
// a table read.
#ifndef QD_WSM_ZH_UNIT_FACTS_H
#define QD_WSM_ZH_UNIT_FACTS_H

#include "qd_xunicode_character.h"

#include <cstdint>

namespace qd::wsm::internal {

class ZhUnitFacts {
 public:
  static const ZhUnitFacts& Get() {
    static const ZhUnitFacts* facts = new ZhUnitFacts;
    return *facts;
  }

  qd_xscript_system Script(unsigned short u) const {
    return static_cast<qd_xscript_system>(script_[u]);
  }
  qd_xcharacter_category Category(unsigned short u) const {
    return static_cast<qd_xcharacter_category>(category_[u]);
  }
  bool PunctuationOrSymbol(unsigned short u) const {
    return (punctuationOrSymbol_[u >> 6] >> (u & 63)) & 1;
  }

  // The properties the table is built from.
  static qd_xscript_system ScriptByProperties(unsigned short u);
  static qd_xcharacter_category CategoryByProperties(unsigned short u);
  static bool PunctuationOrSymbolByProperties(unsigned short u);

 private:
  ZhUnitFacts();
  uint8_t script_[0x10000];
  uint8_t category_[0x10000];
  uint64_t punctuationOrSymbol_[0x10000 / 64] = {};
};

} // namespace qd::wsm::internal

#endif
