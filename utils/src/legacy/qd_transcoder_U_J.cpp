// Japanese encoders: UTF-16 to Shift_JIS, EUC-JP and ISO-2022-JP.
// Units without a Japanese form (surrogates among them) are dropped.
#include "legacy/qd_transcoder_J.h"

#include "qd_charset.h"

using namespace qd_legacy;

extern "C" int QD_UTF16ToShiftJIS(const void* table, const unsigned short* input, int count,
                                  unsigned char* output) {
  unsigned char* out = output;
  for (int i = 0; i < count; ++i) {
    JisForm f = EncodeJis(table, input[i]);
    switch (f.kind) {
      case JisKind::Ascii:
      case JisKind::Kana: *out++ = f.first; break;
      case JisKind::Jis:
        JisToShiftJis(f.first, f.second, out, out + 1);
        out += 2;
        break;
      case JisKind::None: break;
    }
  }
  return static_cast<int>(out - output);
}

extern "C" int QD_UTF16ToEUCJP(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  unsigned char* out = output;
  for (int i = 0; i < count; ++i) {
    JisForm f = EncodeJis(table, input[i]);
    switch (f.kind) {
      case JisKind::Ascii: *out++ = f.first; break;
      case JisKind::Kana:
        *out++ = kSingleShift2;
        *out++ = f.first;
        break;
      case JisKind::Jis:
        *out++ = f.first | 0x80;
        *out++ = f.second | 0x80;
        break;
      case JisKind::None: break;
    }
  }
  return static_cast<int>(out - output);
}

extern "C" int QD_UTF16ToISO2022JP(const void* table, const unsigned short* input, int count,
                                   unsigned char* output) {
  unsigned char* out = output;
  JisMode mode = JisMode::Unset;
  for (int i = 0; i < count; ++i) {
    JisForm f = EncodeJis(table, input[i]);
    switch (f.kind) {
      case JisKind::Ascii:
        out = SwitchMode(&mode, JisMode::Ascii, out);
        *out++ = f.first;
        break;
      case JisKind::Kana:
        out = SwitchMode(&mode, JisMode::Roman, out);
        *out++ = f.first;
        break;
      case JisKind::Jis:
        out = SwitchMode(&mode, JisMode::Kanji, out);
        *out++ = f.first;
        *out++ = f.second;
        break;
      case JisKind::None: break;
    }
  }
  if (mode == JisMode::Roman || mode == JisMode::Kanji) out = SwitchMode(&mode, JisMode::Ascii, out);
  return static_cast<int>(out - output);
}
