// EUC-KR (KS X 1001) to UTF-16, with the escape 0xFF, high byte, low byte
// through which the encoder passes every unit that KS X 1001 lacks.
#include "legacy/qd_euc94_decoder.h"
#include "qd_charset.h"

extern "C" int QD_EUCKRToUTF16(const void* table, const unsigned char* input, int length,
                               unsigned short* output, int* consumed) {
  return qd_legacy::DecodeEuc94(table, input, length, output, consumed, true);
}
