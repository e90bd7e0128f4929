// UTF-16 to EUC-CN: ideographs from the GB 2312 encoder table, the other
// characters from the fixed map (GB 2312 as code page 936 fills it).
// Units without a position are dropped.
#include "legacy/qd_charset_tables.h"
#include "legacy/qd_double_byte_encoder.h"
#include "legacy/qd_fixed_map.h"
#include "legacy/qd_output_limit.h"
#include "qd_charset.h"

using namespace qd_legacy;

extern "C" int QD_UTF16ToEUCCN(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  if (!OutputFits(count, 2)) return 0;
  return EncodeDoubleByte<kGbFirst, kGbLast, FixedMap::Gb2312, 0x80>(table, input, count, output);
}
