// Japanese encoders: UTF-16 to Shift_JIS, EUC-JP and ISO-2022-JP.
// Units without a Japanese form (surrogates among them) are dropped.
#include "legacy/qd_jis_writers.h"
#include "legacy/qd_output_limit.h"
#include "legacy/qd_transcoder_J.h"

#include "qd_charset.h"

using namespace qd_legacy;

namespace {

// Hands the Japanese form of every unit to the writer of the target encoding.
template <typename Writer>
int EncodeUnits(const void* table, const unsigned short* input, int count,
                unsigned char* output) {
  Writer w(output);
  for (int i = 0; i < count; ++i) {
    JisForm f = EncodeJis(table, input[i]);
    switch (f.kind) {
      case JisKind::Ascii: w.Ascii(f.first); break;
      case JisKind::Kana: w.Kana(f.first); break;
      case JisKind::Jis: w.Jis(f.first, f.second); break;
      case JisKind::None: break;
    }
  }
  return static_cast<int>(w.End() - output);
}

}  // namespace

extern "C" int QD_UTF16ToShiftJIS(const void* table, const unsigned short* input, int count,
                                  unsigned char* output) {
  if (!OutputFits(count, 2, 0)) return 0;
  return EncodeUnits<ShiftJisWriter>(table, input, count, output);
}

extern "C" int QD_UTF16ToEUCJP(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  if (!OutputFits(count, 2, 0)) return 0;
  return EncodeUnits<EucJpWriter>(table, input, count, output);
}

extern "C" int QD_UTF16ToISO2022JP(const void* table, const unsigned short* input, int count,
                                   unsigned char* output) {
  if (!OutputFits(count, 5, 3)) return 0;
  return EncodeUnits<Iso2022JpWriter>(table, input, count, output);
}
