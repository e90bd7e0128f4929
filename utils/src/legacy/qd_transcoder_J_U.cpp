// Japanese decoders: Shift_JIS, EUC-JP and ISO-2022-JP to UTF-16.
//
// Every two-byte character comes from the JIS X 0208 decoder table; a
// position off the grid or without a character produces nothing, but its
// bytes are consumed. A sequence that the input cuts short stops the
// conversion before it, so that the caller can pass its bytes again with
// the rest of the text.
#include "legacy/qd_transcoder_J.h"

#include "qd_charset.h"

using namespace qd_legacy;

namespace {

bool IsEucByte(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

int Finish(int consumed_bytes, int* consumed, int written) {
  if (consumed) *consumed = consumed_bytes;
  return written;
}

}  // namespace

extern "C" int QD_ShiftJISToUTF16(const void* table, const unsigned char* input, int length,
                                  unsigned short* output, int* consumed) {
  int i = 0, n = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      output[n++] = b;
      ++i;
    } else if (IsKanaByte(b)) {
      output[n++] = static_cast<unsigned short>(b + kKanaOffset);
      ++i;
    } else {
      if (i + 1 >= length) break;
      unsigned char trail = input[i + 1];
      // A trail of 0x7F would alias the cell of trail 0x80: not a character.
      if (trail != 0x7F) {
        unsigned char row, cell;
        QD_ShiftJISToJIS(b, trail, &row, &cell);
        if (unsigned short u = DecodeJis(table, row, cell)) output[n++] = u;
      }
      i += 2;
    }
  }
  return Finish(i, consumed, n);
}

extern "C" int QD_EUCJPToUTF16(const void* table, const unsigned char* input, int length,
                               unsigned short* output, int* consumed) {
  int i = 0, n = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      output[n++] = b;
      ++i;
    } else if (IsEucByte(b)) {
      if (i + 1 >= length) break;
      unsigned char second = input[i + 1];
      // Only a second byte 0xA1-0xFE names a cell; masking others would
      // alias the cells of other characters.
      if (IsEucByte(second))
        if (unsigned short u = DecodeJis(table, b & 0x7F, second & 0x7F)) output[n++] = u;
      i += 2;
    } else if (b == kSingleShift2) {
      if (i + 1 >= length) break;
      if (IsKanaByte(input[i + 1])) output[n++] = static_cast<unsigned short>(input[i + 1] + kKanaOffset);
      i += 2;
    } else if (b == kSingleShift3) {
      // JIS X 0212 is not supported: the three bytes are dropped.
      if (i + 2 >= length) break;
      i += 3;
    } else {
      // Invalid byte, dropped; at the very end it is left unconsumed.
      if (i + 1 == length) break;
      ++i;
    }
  }
  return Finish(i, consumed, n);
}

extern "C" int QD_ISO2022JPToUTF16(const void* table, const unsigned char* input, int length,
                                   unsigned short* output, int* consumed) {
  int i = 0, n = 0;
  bool two_byte = false;
  while (i < length) {
    unsigned char b = input[i];
    if (b == kEsc) {
      int taken = ReadEscape(input + i, length - i, &two_byte);
      if (taken <= 0) break;  // cut short or not recognised
      i += taken;
    } else if (two_byte) {
      if (i + 1 >= length) break;
      if (unsigned short u = DecodeJis(table, b, input[i + 1])) output[n++] = u;
      i += 2;
    } else {
      if (b < 0x80) {
        output[n++] = b;
      } else if (IsKanaByte(b)) {
        output[n++] = static_cast<unsigned short>(b + kKanaOffset);
      } else if (i + 1 == length) {
        break;  // an invalid last byte is dropped but not counted
      }
      // Other bytes of 0x80 and above name no character and are dropped.
      ++i;
    }
  }
  return Finish(i, consumed, n);
}
