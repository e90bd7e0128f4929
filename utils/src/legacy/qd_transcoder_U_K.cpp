// UTF-16 to EUC-KR: Hangul and hanja from the three KS X 1001 encoder
// tables, the other characters from the fixed map. A unit that KS X 1001
// cannot express is written as 0xFF, its high byte, its low byte, which the
// decoder turns back into the unit: any UTF-16 text survives a round trip.
#include "legacy/qd_charset_tables.h"
#include "legacy/qd_fixed_map.h"
#include "legacy/qd_output_limit.h"
#include "qd_charset.h"

using namespace qd_legacy;

extern "C" int QD_UTF16ToEUCKR(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  if (!OutputFits(count, 3)) return 0;
  const QD_KSX1001EncoderTables* t = static_cast<const QD_KSX1001EncoderTables*>(table);
  unsigned char* out = output;
  for (int i = 0; i < count; ++i) {
    unsigned short u = input[i];
    if (u < 0x80) {
      *out++ = static_cast<unsigned char>(u);
      continue;
    }
    unsigned char row = 0, cell = 0;
    if (!LookUpEncoderTable(t->hangul, kKsHangulFirst, kKsHangulLast, u, &row, &cell) &&
        !LookUpEncoderTable(t->unified, kKsUnifiedFirst, kKsUnifiedLast, u, &row, &cell) &&
        !LookUpEncoderTable(t->compatibility, kKsCompatFirst, kKsCompatLast, u, &row, &cell))
      FindFixed(FixedMap::KsX1001, u, &row, &cell);
    if (row != 0) {
      *out++ = row | 0x80;
      *out++ = cell | 0x80;
    } else {
      *out++ = 0xFF;
      *out++ = static_cast<unsigned char>(u >> 8);
      *out++ = static_cast<unsigned char>(u & 0xFF);
    }
  }
  return static_cast<int>(out - output);
}
