// The encoder shared by EUC-CN and Big5: ASCII as itself, ideographs from
// the encoding's encoder table, the other characters from its fixed map,
// each written as two bytes. Units without a code are dropped. The range,
// map and high bits are template arguments so that each encoder compiles
// to a loop of its own, as fast as one written out by hand.
//
// Chinese text switches between ASCII and ideographs from one character to
// the next, where branching on the kind is mispredicted. Every unit is
// therefore looked up in two places and the answer chosen by masks: units
// of the table's range take the table's two bytes, and every other unit
// takes its code from a map of them all, built once per encoding from the
// fixed map.
#ifndef QD_LEGACY_DOUBLE_BYTE_ENCODER_H
#define QD_LEGACY_DOUBLE_BYTE_ENCODER_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_code_writer.h"
#include "legacy/qd_fixed_map.h"

namespace qd_legacy {

// The code (qd_code_writer.h) of every unit outside the table's range.
template <unsigned First, unsigned Last, FixedMap Map, unsigned char HighBits>
const std::vector<uint32_t>& CodesOutsideDoubleByteTable() {
  static const std::vector<uint32_t> codes = [] {
    std::vector<uint32_t> c(0x10000);
    for (unsigned u = 0; u < 0x10000; ++u) {
      if (u >= First && u <= Last) continue; // never read: the table answers these
      if (u < 0x80) {
        c[u] = InMemoryOrder(u, 0, 1);
        continue;
      }
      unsigned char first = 0, second = 0;
      FindFixed(Map, static_cast<unsigned short>(u), &first, &second);
      if (first != 0) c[u] = InMemoryOrder(first | HighBits, second | HighBits, 2);
    }
    return c;
  }();
  return codes;
}

// HighBits is or-ed into both bytes: 0x80 where the table holds grid rows
// and cells (EUC), 0 where it holds the bytes themselves.
template <unsigned First, unsigned Last, FixedMap Map, unsigned char HighBits>
inline int EncodeDoubleByte(const void* table, const unsigned short* input, int count,
                            unsigned char* output) {
  const unsigned char* ideographs = static_cast<const unsigned char*>(table);
  const uint32_t* outside = CodesOutsideDoubleByteTable<First, Last, Map, HighBits>().data();
  return WriteCodes(input, count, output, [ideographs, outside](unsigned u) {
    const unsigned offset = u - First;
    const uint32_t in = MaskIf(offset <= Last - First);
    const unsigned at = 2 * (offset & in);
    uint16_t entry; // first | second << 8, read at once
    std::memcpy(&entry, ideographs + at, 2);
    const uint32_t mapped =
        (2u << kCountShift | entry | HighBits * 0x101u) & MaskIf((entry & 0xFF) != 0);
    return (mapped & in) | (outside[u] & ~in);
  });
}

} // namespace qd_legacy

#endif
