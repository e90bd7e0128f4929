// GB18030 to UTF-16, two-byte part only.
//
// Two-byte codes (lead 0x81-0xFE, trail 0x40-0xFE) come from the table; a
// table entry of 0 is a code without a character and produces nothing.
// Four-byte codes (lead, 0x30-0x39, 0x81-0xFE, 0x30-0x39) are consumed
// whole and produce nothing, so that their digits never leak out as text.
#include "legacy/qd_charset_tables.h"
#include "qd_charset.h"

namespace {

bool IsLead(unsigned b) { return b >= 0x81 && b <= 0xFE; }
bool IsDigit(unsigned b) { return b >= 0x30 && b <= 0x39; }

}  // namespace

extern "C" int QD_GB18030ToUTF16(const void* table, const unsigned char* input, int length,
                                 unsigned short* output, int* consumed) {
  const unsigned short* grid = static_cast<const unsigned short*>(table);
  int i = 0, n = 0;
  while (i < length) {
    unsigned char b = input[i];
    int left = length - i;
    if (b < 0x80) {
      output[n++] = b;
      ++i;
    } else if (!IsLead(b)) {  // 0x80, 0xFF
      if (left == 1) break;    // an invalid last byte is left unconsumed
      ++i;
    } else if (left < 2) {
      break;
    } else if (input[i + 1] >= 0x40 && input[i + 1] <= 0xFE) {
      if (unsigned short u = grid[(b - 0x81) * 191 + (input[i + 1] - 0x40)]) output[n++] = u;
      i += 2;
    } else if (IsDigit(input[i + 1])) {
      if (left < 3) break;
      if (!IsLead(input[i + 2])) {
        ++i;  // not a four-byte code: the lead is dropped alone
      } else if (left < 4) {
        break;
      } else if (IsDigit(input[i + 3])) {
        i += 4;
      } else {
        ++i;
      }
    } else {
      ++i;  // a lead followed by a byte that continues no code
    }
  }
  if (consumed) *consumed = i;
  return n;
}
