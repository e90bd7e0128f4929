// Layout of the generated character-database tables (qd_xchardb_tables.cpp,
// written into the build tree by tools/gen_chardb.py).
#ifndef QD_CHARS_CHARDB_TABLES_H
#define QD_CHARS_CHARDB_TABLES_H

#include <cstdint>

namespace qd_chardb {

// A property of every 32-bit value, in four levels indexed by the four bytes
// of the code point. Identical blocks are shared and every value above
// U+10FFFF reaches a page of defaults, so a lookup is four dependent loads
// with no range check.
template <class T>
struct Trie4 {
  const std::uint8_t* level1;  // 256 entries: level-2 block by bits 24-31
  const std::uint16_t* level2; // blocks of 256: level-3 block by bits 16-23
  const std::uint16_t* level3; // blocks of 256: leaf page by bits 8-15
  const T* leaves;             // pages of 256 values by bits 0-7

  T Get(std::uint32_t cp) const {
    const std::uint32_t b2 = level1[cp >> 24];
    const std::uint32_t b3 = level2[b2 * 256 + ((cp >> 16) & 0xFF)];
    const std::uint32_t page = level3[b3 * 256 + ((cp >> 8) & 0xFF)];
    return leaves[page * 256 + (cp & 0xFF)];
  }
};

// A property of the BMP only, in two levels: the page by bits 8-15, the
// value by bits 0-7. Callers reject code points above U+FFFF.
template <class T>
struct Bmp2 {
  const std::uint16_t* pages; // 256 entries: leaf page by bits 8-15
  const T* leaves;            // pages of 256 values by bits 0-7

  T Get(std::uint16_t unit) const { return leaves[pages[unit >> 8] * 256 + (unit & 0xFF)]; }
};

extern const Trie4<std::uint8_t> kScriptTable;    // qd_xscript_system
extern const Trie4<std::uint8_t> kCategoryTable;  // qd_xcharacter_category
extern const Trie4<std::uint8_t> kWidthTable;     // qd_xcharacter_width
extern const Trie4<std::uint8_t> kBidiTable;      // qd_xbidirectional_category
extern const Trie4<std::uint32_t> kMirrorTable;   // mirror image, 0 for none
extern const Trie4<std::uint8_t> kLineBreakTable; // qd_xline_break
extern const Trie4<std::uint32_t> kExtendedTable; // bit set of qd_xextended_unicode_property

extern const Bmp2<std::int8_t> kDecimalTable; // decimal-digit value, -1 for none
extern const Bmp2<std::int8_t> kDigitTable;   // digit value, -1 for none
extern const Bmp2<float> kNumericTable;       // numeric value, -1.0 for none

} // namespace qd_chardb

#endif
