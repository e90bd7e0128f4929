// UTF-16 to Big5: ideographs from the Big5 encoder table, the other
// characters from the fixed map (code page 950). Units without a code are
// dropped.
#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"
#include "qd_charset.h"

using namespace qd_legacy;

extern "C" int QD_UTF16ToBIG5(const void* table, const unsigned short* input, int count,
                              unsigned char* output) {
  const unsigned char* ideographs = static_cast<const unsigned char*>(table);
  unsigned char* out = output;
  for (int i = 0; i < count; ++i) {
    unsigned short u = input[i];
    if (u < 0x80) {
      *out++ = static_cast<unsigned char>(u);
      continue;
    }
    unsigned char lead = 0, trail = 0;
    if (!LookUpEncoderTable(ideographs, kBig5First, kBig5Last, u, &lead, &trail))
      FindFixed(FixedMap::Big5, u, &lead, &trail);
    if (lead == 0) continue;
    *out++ = lead;
    *out++ = trail;
  }
  return static_cast<int>(out - output);
}
