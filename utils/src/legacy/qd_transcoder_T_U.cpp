// Big5 to UTF-16.
//
// Leads 0xA1-0xF9 take trails 0x40-0x7E and 0xA1-0xFE (157 cells); other
// trails, 0x7F-0xA0 among them, name no character and the pair is dropped.
// Leads 0xFA-0xFE (user-defined area) take a trail and produce nothing.
#include "legacy/qd_charset_tables.h"
#include "qd_charset.h"

extern "C" int QD_BIG5ToUTF16(const void* table, const unsigned char* input, int length,
                              unsigned short* output, int* consumed) {
  const unsigned short* grid = static_cast<const unsigned short*>(table);
  int i = 0, n = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      output[n++] = b;
      ++i;
    } else if (b >= 0xA1 && b <= 0xFE) {
      if (i + 1 >= length) break;
      unsigned char t = input[i + 1];
      if (b <= 0xF9) {
        int cell = -1;
        if (t >= 0x40 && t <= 0x7E) cell = t - 0x40;
        else if (t >= 0xA1 && t <= 0xFE) cell = t - 0x62;
        if (cell >= 0)
          if (unsigned short u = grid[(b - 0xA1) * 157 + cell]) output[n++] = u;
      }
      i += 2;
    } else {
      // 0x80-0xA0 and 0xFF are dropped; an invalid last byte is left
      // unconsumed.
      if (i + 1 == length) break;
      ++i;
    }
  }
  if (consumed) *consumed = i;
  return n;
}
