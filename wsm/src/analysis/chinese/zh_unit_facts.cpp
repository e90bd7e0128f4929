/*
 * Fills the per-unit tables in a single pass over all 65,536 values of a 16-bit unit, after which
 * a query is one array read or bit test. The constructor goes through the same static functions
 * that callers can use directly, so both routes share one source.
 */
#include "analysis/chinese/zh_unit_facts.h"

#include "qd_xcharprops.h"

namespace qd::wsm::internal {

static_assert(qd_xss_Count <= 0x100, "a script fits a byte");

ZhUnitFacts::ZhUnitFacts() {
  // The counter is 32 bits wide because a 16-bit one would wrap to 0 and never reach the limit.
  for (uint32_t i = 0; i < 0x10000; ++i) {
    const auto u = static_cast<unsigned short>(i);
    script_[i] = static_cast<uint8_t>(ScriptByProperties(u));
    category_[i] = static_cast<uint8_t>(CategoryByProperties(u));
    // Packs 64 units into a word: unit 0x3002 is bit 2 of word 192. The one must be 64 bits wide,
    // as the shift goes up to 63.
    if (PunctuationOrSymbolByProperties(u)) punctuationOrSymbol_[i >> 6] |= uint64_t{1} << (i & 63);
  }
}

qd_xscript_system ZhUnitFacts::ScriptByProperties(unsigned short u) {
  return qd_xunicode_character::GetScriptSystem(u);
}

qd_xcharacter_category ZhUnitFacts::CategoryByProperties(unsigned short u) {
  return qd_xunicode_character::GetCharacterCategory(u);
}

bool ZhUnitFacts::PunctuationOrSymbolByProperties(unsigned short u) {
  return qd_xAnyPunctuation(u) || qd_xAnySymbol(u);
}

} // namespace qd::wsm::internal
