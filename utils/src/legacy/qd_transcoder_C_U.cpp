// EUC-CN (GB 2312) to UTF-16.
#include "legacy/qd_euc94_decoder.h"
#include "qd_charset.h"

extern "C" int QD_EUCCNToUTF16(const void* table, const unsigned char* input, int length,
                               unsigned short* output, int* consumed) {
  return qd_legacy::DecodeEuc94(table, input, length, output, consumed, false);
}
