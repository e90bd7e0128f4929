// The decoder shared by EUC-CN and EUC-KR: ASCII, and pairs of bytes
// 0xA1-0xFE that name a cell of a 94 x 94 grid. EUC-KR adds its escape,
// 0xFF and two bytes that carry any UTF-16 unit.
#ifndef QD_LEGACY_EUC94_DECODER_H
#define QD_LEGACY_EUC94_DECODER_H

#include "legacy/qd_charset_tables.h"

namespace qd_legacy {

inline int DecodeEuc94(const void* table, const unsigned char* input, int length,
                       unsigned short* output, int* consumed, bool unit_escape) {
  const unsigned short* grid = static_cast<const unsigned short*>(table);
  int i = 0, n = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      output[n++] = b;
      ++i;
    } else if (b >= 0xA1 && b <= 0xFE) {
      if (i + 1 >= length) break;
      unsigned char second = input[i + 1];
      // A second byte outside 0xA1-0xFE names no cell (masking it would
      // alias another character); the pair is dropped.
      if (second >= 0xA1 && second <= 0xFE)
        if (unsigned short u = grid[Grid94Index(b & 0x7F, second & 0x7F)]) output[n++] = u;
      i += 2;
    } else if (b == 0xFF && unit_escape) {
      if (i + 2 >= length) break;
      output[n++] = static_cast<unsigned short>((input[i + 1] << 8) | input[i + 2]);
      i += 3;
    } else {
      // 0x80-0xA0 (and 0xFF without the escape) are dropped; an invalid
      // last byte is left unconsumed.
      if (i + 1 == length) break;
      ++i;
    }
  }
  if (consumed) *consumed = i;
  return n;
}

} // namespace qd_legacy

#endif
