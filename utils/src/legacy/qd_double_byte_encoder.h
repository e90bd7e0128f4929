// The encoder shared by EUC-CN and Big5: ASCII as itself, ideographs from
// the encoding's encoder table, the other characters from its fixed map,
// each written as two bytes. Units without a code are dropped. The range,
// map and high bits are template arguments so that each encoder compiles
// to a loop of its own, as fast as one written out by hand.
#ifndef QD_LEGACY_DOUBLE_BYTE_ENCODER_H
#define QD_LEGACY_DOUBLE_BYTE_ENCODER_H

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"

namespace qd_legacy {

// HighBits is or-ed into both bytes: 0x80 where the table holds grid rows
// and cells (EUC), 0 where it holds the bytes themselves.
template <unsigned First, unsigned Last, FixedMap Map, unsigned char HighBits>
inline int EncodeDoubleByte(const void* table, const unsigned short* input, int count,
                            unsigned char* output) {
  const unsigned char* ideographs = static_cast<const unsigned char*>(table);
  unsigned char* out = output;
  for (int i = 0; i < count; ++i) {
    unsigned short u = input[i];
    if (u < 0x80) {
      *out++ = static_cast<unsigned char>(u);
      continue;
    }
    unsigned char first = 0, second = 0;
    if (!LookUpEncoderTable(ideographs, First, Last, u, &first, &second))
      FindFixed(Map, u, &first, &second);
    if (first == 0) continue;
    *out++ = static_cast<unsigned char>(first | HighBits);
    *out++ = static_cast<unsigned char>(second | HighBits);
  }
  return static_cast<int>(out - output);
}

}  // namespace qd_legacy

#endif
