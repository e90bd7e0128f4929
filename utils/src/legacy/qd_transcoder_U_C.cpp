// UTF-16 to EUC-CN: ideographs from the GB 2312 encoder table, the other
// characters from the fixed map (GB 2312 as code page 936 fills it).
// Units without a position are dropped.
#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"
#include "qd_charset.h"

using namespace qd_legacy;

extern "C" int QD_UTF16ToEUCCN(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  const unsigned char* ideographs = static_cast<const unsigned char*>(table);
  unsigned char* out = output;
  for (int i = 0; i < count; ++i) {
    unsigned short u = input[i];
    if (u < 0x80) {
      *out++ = static_cast<unsigned char>(u);
      continue;
    }
    unsigned char row = 0, cell = 0;
    if (!LookUpEncoderTable(ideographs, kGbFirst, kGbLast, u, &row, &cell))
      FindFixed(FixedMap::Gb2312, u, &row, &cell);
    if (row == 0) continue;
    *out++ = row | 0x80;
    *out++ = cell | 0x80;
  }
  return static_cast<int>(out - output);
}
