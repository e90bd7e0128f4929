// UTF-16 to EUC-KR: Hangul and hanja from the three KS X 1001 encoder
// tables, the other characters from the fixed map. A unit that KS X 1001
// cannot express is written as 0xFF, its high byte, its low byte, which the
// decoder turns back into the unit: any UTF-16 text survives a round trip.
//
// Korean text switches between Hangul, hanja and ASCII from one character
// to the next, where branching on the kind is mispredicted. Every unit is
// therefore looked up in all three tables and in a map of the codes of the
// units outside them (built once), and the answer is chosen by masks. A
// loaded record carries a ready map of every unit's code, taken from its
// tables by the loader, and then a unit is one load.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_code_writer.h"
#include "legacy/qd_fixed_map.h"
#include "legacy/qd_ks_code_map.h"
#include "legacy/qd_output_limit.h"
#include "qd_charset.h"

using namespace qd_legacy;

namespace {

// A code holds its bytes as they lie in memory (first in the low byte) and
// its count, 1 to 3, in the top byte.
constexpr unsigned kKsCountShift = 24;

uint32_t Escaped(unsigned u) {
  return 3u << kKsCountShift | (u & 0xFF) << 16 | (u >> 8) << 8 | 0xFF;
}

// The code of every unit outside the three tables' ranges.
const std::vector<uint32_t>& CodesOutsideKsTables() {
  static const std::vector<uint32_t> codes = [] {
    std::vector<uint32_t> c(0x10000);
    for (unsigned u = 0; u < 0x10000; ++u) {
      unsigned char row = 0, cell = 0;
      if (u < 0x80)
        c[u] = 1u << kKsCountShift | u;
      else if (FindFixed(FixedMap::KsX1001, static_cast<unsigned short>(u), &row, &cell), row != 0)
        c[u] = 2u << kKsCountShift | (cell | 0x80u) << 8 | (row | 0x80u);
      else
        c[u] = Escaped(u);
    }
    return c;
  }();
  return codes;
}

// A table's entry (row | cell << 8) for u, or 0 with the mask 0 outside
// the table's range; entry 0 of the table is read then, and dropped.
template <unsigned First, unsigned Last>
uint32_t Entry(const unsigned char* table, unsigned u, uint32_t* in) {
  const unsigned offset = u - First;
  *in = MaskIf(offset <= Last - First);
  uint16_t entry;
  std::memcpy(&entry, table + 2 * (offset & *in), 2);
  return entry & *in;
}

inline uint32_t CodeOf(const QD_KSX1001EncoderTables* t, const uint32_t* outside, unsigned u) {
  uint32_t in_hangul, in_unified, in_compatibility;
  const uint32_t entry =
      Entry<kKsHangulFirst, kKsHangulLast>(t->hangul, u, &in_hangul) |
      Entry<kKsUnifiedFirst, kKsUnifiedLast>(t->unified, u, &in_unified) |
      Entry<kKsCompatFirst, kKsCompatLast>(t->compatibility, u, &in_compatibility);
  const uint32_t in_table = in_hangul | in_unified | in_compatibility;
  // In a table's range, a row of 0 means no cell: the unit is escaped.
  const uint32_t has_cell = MaskIf((entry & 0xFF) != 0);
  const uint32_t from_table =
      ((2u << kKsCountShift | entry | 0x8080u) & has_cell) | (Escaped(u) & ~has_cell);
  return (from_table & in_table) | (outside[u] & ~in_table);
}

// The code from a table's two bytes at u: row | 0x80, cell | 0x80, or the
// escape for a row of 0 (no cell).
uint32_t FromTable(const unsigned char* table, unsigned first, unsigned u) {
  const unsigned row = table[2 * (u - first)], cell = table[2 * (u - first) + 1];
  return row != 0 ? 2u << kKsCountShift | (cell | 0x80u) << 8 | (row | 0x80u) : Escaped(u);
}

// Every unit has a code of 1 to 3 bytes. Its 4 bytes are stored at once and
// the cursor moves by the count; the spare bytes are overwritten by the
// codes after it, so the last three units are written exactly.
template <class CodeOfUnit>
int WriteKsCodes(const unsigned short* input, int count, unsigned char* output,
                 CodeOfUnit code_of) {
  unsigned char* out = output;
  int i = 0;
  for (; i + 3 < count; ++i) {
    const uint32_t code = code_of(input[i]);
    std::memcpy(out, &code, 4);
    out += code >> kKsCountShift;
  }
  for (; i < count; ++i) {
    const uint32_t code = code_of(input[i]);
    const unsigned length = code >> kKsCountShift;
    for (unsigned k = 0; k < length; ++k) *out++ = static_cast<unsigned char>(code >> (8 * k));
  }
  return static_cast<int>(out - output);
}

} // namespace

void* qd_legacy::BuildKsCodeMap(const QD_KSX1001EncoderTables& tables) {
  void* block = std::malloc(0x10000 * sizeof(uint32_t));
  if (block == nullptr) return nullptr;
  uint32_t* codes = static_cast<uint32_t*>(block);
  std::memcpy(codes, CodesOutsideKsTables().data(), 0x10000 * sizeof(uint32_t));
  for (unsigned u = kKsHangulFirst; u <= kKsHangulLast; ++u)
    codes[u] = FromTable(tables.hangul, kKsHangulFirst, u);
  for (unsigned u = kKsUnifiedFirst; u <= kKsUnifiedLast; ++u)
    codes[u] = FromTable(tables.unified, kKsUnifiedFirst, u);
  for (unsigned u = kKsCompatFirst; u <= kKsCompatLast; ++u)
    codes[u] = FromTable(tables.compatibility, kKsCompatFirst, u);
  return block;
}

extern "C" int QD_UTF16ToEUCKR(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  if (!OutputFits(count, 3)) return 0;
  const QD_KSX1001EncoderTables* t = static_cast<const QD_KSX1001EncoderTables*>(table);
  if (t->codes != nullptr) {
    const uint32_t* codes = static_cast<const uint32_t*>(t->codes);
    return WriteKsCodes(input, count, output, [codes](unsigned u) { return codes[u]; });
  }
  const uint32_t* outside = CodesOutsideKsTables().data();
  return WriteKsCodes(input, count, output,
                      [t, outside](unsigned u) { return CodeOf(t, outside, u); });
}
