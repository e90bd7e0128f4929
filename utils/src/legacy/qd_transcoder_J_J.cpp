// Byte-to-byte converters between Shift_JIS, EUC-JP and ISO-2022-JP.
//
// They work on JIS positions alone, without tables: a pair is rewritten in
// the other encoding's form without asking whether it names a character.
// Like the decoders they stop before a sequence that the input cuts short.
#include "legacy/qd_transcoder_J.h"

#include "qd_charset.h"

using namespace qd_legacy;

namespace {

int Finish(int consumed_bytes, int* consumed, const unsigned char* out, const unsigned char* start) {
  if (consumed) *consumed = consumed_bytes;
  return static_cast<int>(out - start);
}

bool IsEucLead(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

}  // namespace

extern "C" int QD_ShiftJISToEUCJP(const void*, const unsigned char* input, int length,
                                  unsigned char* output, int* consumed) {
  unsigned char* out = output;
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      *out++ = b;
      ++i;
    } else if (IsKanaByte(b)) {
      *out++ = kSingleShift2;
      *out++ = b;
      ++i;
    } else {
      if (i + 1 >= length) break;
      unsigned char row, cell;
      QD_ShiftJISToJIS(b, input[i + 1], &row, &cell);
      *out++ = row | 0x80;
      *out++ = cell | 0x80;
      i += 2;
    }
  }
  return Finish(i, consumed, out, output);
}

extern "C" int QD_ShiftJISToISO2022JP(const void*, const unsigned char* input, int length,
                                      unsigned char* output, int* consumed) {
  unsigned char* out = output;
  JisMode mode = JisMode::Unset;
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      out = SwitchMode(&mode, JisMode::Ascii, out);
      *out++ = b;
      ++i;
    } else if (IsKanaByte(b)) {
      out = SwitchMode(&mode, JisMode::Roman, out);
      *out++ = b;
      ++i;
    } else {
      if (i + 1 >= length) break;
      unsigned char row, cell;
      QD_ShiftJISToJIS(b, input[i + 1], &row, &cell);
      out = SwitchMode(&mode, JisMode::Kanji, out);
      *out++ = row;
      *out++ = cell;
      i += 2;
    }
  }
  if (mode == JisMode::Roman || mode == JisMode::Kanji) out = SwitchMode(&mode, JisMode::Ascii, out);
  return Finish(i, consumed, out, output);
}

extern "C" int QD_EUCJPToShiftJIS(const void*, const unsigned char* input, int length,
                                  unsigned char* output, int* consumed) {
  unsigned char* out = output;
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      *out++ = b;
      ++i;
    } else if (b == kSingleShift2 || IsEucLead(b)) {
      if (i + 1 >= length) break;
      if (b == kSingleShift2) {
        *out++ = input[i + 1];
      } else {
        JisToShiftJis(b & 0x7F, input[i + 1] & 0x7F, out, out + 1);
        out += 2;
      }
      i += 2;
    } else {
      // 0x8F (JIS X 0212) and other bytes are dropped; the next byte is
      // read afresh. An invalid last byte is not counted.
      if (i + 1 == length) break;
      ++i;
    }
  }
  return Finish(i, consumed, out, output);
}

extern "C" int QD_EUCJPToISO2022JP(const void*, const unsigned char* input, int length,
                                   unsigned char* output, int* consumed) {
  unsigned char* out = output;
  JisMode mode = JisMode::Unset;
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      out = SwitchMode(&mode, JisMode::Ascii, out);
      *out++ = b;
      ++i;
    } else if (b == kSingleShift2 || IsEucLead(b)) {
      if (i + 1 >= length) break;
      if (b == kSingleShift2) {
        out = SwitchMode(&mode, JisMode::Roman, out);
        *out++ = input[i + 1];
      } else {
        out = SwitchMode(&mode, JisMode::Kanji, out);
        *out++ = b & 0x7F;
        *out++ = input[i + 1] & 0x7F;
      }
      i += 2;
    } else {
      if (i + 1 == length) break;
      ++i;
    }
  }
  if (mode == JisMode::Roman || mode == JisMode::Kanji) out = SwitchMode(&mode, JisMode::Ascii, out);
  return Finish(i, consumed, out, output);
}

namespace {

// The ISO-2022-JP reader shared by the two converters from it: `single`
// writes a byte of single-byte mode, `pair` a JIS position.
template <typename Single, typename Pair>
int FromIso2022(const unsigned char* input, int length, int* consumed, unsigned char* output,
                Single single, Pair pair) {
  unsigned char* out = output;
  bool two_byte = false;
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b == kEsc) {
      int taken = ReadEscape(input + i, length - i, &two_byte);
      if (taken <= 0) break;
      i += taken;
    } else if (two_byte) {
      if (i + 1 >= length) break;
      out = pair(b, input[i + 1], out);
      i += 2;
    } else {
      out = single(b, out);
      ++i;
    }
  }
  return Finish(i, consumed, out, output);
}

}  // namespace

extern "C" int QD_ISO2022JPToShiftJIS(const void*, const unsigned char* input, int length,
                                      unsigned char* output, int* consumed) {
  return FromIso2022(
      input, length, consumed, output,
      [](unsigned char b, unsigned char* out) {
        *out++ = b;
        return out;
      },
      [](unsigned char row, unsigned char cell, unsigned char* out) {
        JisToShiftJis(row, cell, out, out + 1);
        return out + 2;
      });
}

extern "C" int QD_ISO2022JPToEUCJP(const void*, const unsigned char* input, int length,
                                   unsigned char* output, int* consumed) {
  return FromIso2022(
      input, length, consumed, output,
      [](unsigned char b, unsigned char* out) {
        if (b >= 0x80) *out++ = kSingleShift2;
        *out++ = b;
        return out;
      },
      [](unsigned char row, unsigned char cell, unsigned char* out) {
        *out++ = row | 0x80;
        *out++ = cell | 0x80;
        return out;
      });
}
