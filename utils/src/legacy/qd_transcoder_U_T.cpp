// UTF-16 to Big5: ideographs from the Big5 encoder table, the other
// characters from the fixed map (code page 950). Units without a code are
// dropped.
#include "legacy/qd_charset_tables.h"
#include "legacy/qd_double_byte_encoder.h"
#include "legacy/qd_fixed_map.h"
#include "legacy/qd_output_limit.h"
#include "qd_charset.h"

using namespace qd_legacy;

extern "C" int QD_UTF16ToBIG5(const void* table, const unsigned short* input, int count,
                              unsigned char* output) {
  if (!OutputFits(count, 2)) return 0;
  return EncodeDoubleByte<kBig5First, kBig5Last, FixedMap::Big5, 0>(table, input, count, output);
}
