// Byte-to-byte converters between Shift_JIS, EUC-JP and ISO-2022-JP.
//
// They work on JIS positions alone, without tables: a pair is rewritten in
// the other encoding's form without asking whether it names a character.
// Like the decoders they stop before a sequence that the input cuts short.
//
// One reader per source encoding hands every character to the writer of
// the target encoding (legacy/qd_jis_writers.h).
#include "legacy/qd_jis_writers.h"
#include "legacy/qd_output_limit.h"
#include "legacy/qd_transcoder_J.h"

#include "qd_charset.h"

using namespace qd_legacy;

namespace {

template <typename Writer>
int Finish(int consumed_bytes, int* consumed, Writer& w, const unsigned char* start) {
  if (consumed) *consumed = consumed_bytes;
  return static_cast<int>(w.End() - start);
}

bool IsEucLead(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

template <typename Writer>
int FromShiftJis(const unsigned char* input, int length, int* consumed, unsigned char* output) {
  Writer w(output);
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      w.Ascii(b);
      ++i;
    } else if (IsKanaByte(b)) {
      w.Kana(b);
      ++i;
    } else {
      if (i + 1 >= length) break;
      unsigned char row, cell;
      QD_ShiftJISToJIS(b, input[i + 1], &row, &cell);
      w.Jis(row, cell);
      i += 2;
    }
  }
  return Finish(i, consumed, w, output);
}

template <typename Writer>
int FromEucJp(const unsigned char* input, int length, int* consumed, unsigned char* output) {
  Writer w(output);
  int i = 0;
  while (i < length) {
    unsigned char b = input[i];
    if (b < 0x80) {
      w.Ascii(b);
      ++i;
    } else if (b == kSingleShift2 || IsEucLead(b)) {
      if (i + 1 >= length) break;
      if (b == kSingleShift2)
        w.Kana(input[i + 1]);
      else
        w.Jis(b & 0x7F, input[i + 1] & 0x7F);
      i += 2;
    } else {
      // 0x8F (JIS X 0212) and other bytes are dropped; the next byte is
      // read afresh. An invalid last byte is not counted.
      if (i + 1 == length) break;
      ++i;
    }
  }
  return Finish(i, consumed, w, output);
}

// In single-byte mode, bytes of 0x80 and above are passed on as kana.
template <typename Writer>
int FromIso2022(const unsigned char* input, int length, int* consumed, unsigned char* output) {
  Writer w(output);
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
      w.Jis(b, input[i + 1]);
      i += 2;
    } else {
      if (b < 0x80)
        w.Ascii(b);
      else
        w.Kana(b);
      ++i;
    }
  }
  return Finish(i, consumed, w, output);
}

} // namespace

extern "C" int QD_ShiftJISToEUCJP(const void*, const unsigned char* input, int length,
                                  unsigned char* output, int* consumed) {
  return FromShiftJis<EucJpWriter>(input, FittingLength(length, 2, 0), consumed, output);
}

extern "C" int QD_ShiftJISToISO2022JP(const void*, const unsigned char* input, int length,
                                      unsigned char* output, int* consumed) {
  return FromShiftJis<Iso2022JpWriter>(input, FittingLength(length, 4, 3), consumed, output);
}

extern "C" int QD_EUCJPToShiftJIS(const void*, const unsigned char* input, int length,
                                  unsigned char* output, int* consumed) {
  return FromEucJp<ShiftJisWriter>(input, length, consumed, output);
}

extern "C" int QD_EUCJPToISO2022JP(const void*, const unsigned char* input, int length,
                                   unsigned char* output, int* consumed) {
  return FromEucJp<Iso2022JpWriter>(input, FittingLength(length, 4, 3), consumed, output);
}

extern "C" int QD_ISO2022JPToShiftJIS(const void*, const unsigned char* input, int length,
                                      unsigned char* output, int* consumed) {
  return FromIso2022<ShiftJisWriter>(input, length, consumed, output);
}

extern "C" int QD_ISO2022JPToEUCJP(const void*, const unsigned char* input, int length,
                                   unsigned char* output, int* consumed) {
  return FromIso2022<EucJpWriter>(input, FittingLength(length, 2, 0), consumed, output);
}
