// Japanese encoders: UTF-16 to Shift_JIS, EUC-JP and ISO-2022-JP.
// Units without a Japanese form (surrogates among them) are dropped.
#include <cstdint>
#include <cstring>
#include <vector>

#include "legacy/qd_charset_tables.h"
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

// Shift_JIS takes the bulk of Japanese text, in texts that mix ASCII, kana
// and kanji from one character to the next, where the branches of
// EncodeJis are mispredicted. Its encoder therefore looks every unit up in
// one of two places and writes without branching on the kind:
//   - units of the loaded table's range (the unified ideographs) take the
//     table's row and cell, turned into Shift_JIS by arithmetic;
//   - every other unit has a form that does not depend on the table, so a
//     map of them all is built once from EncodeJis itself.
// A code is the Shift_JIS bytes (lead << 8 | trail, or the single byte) with
// the byte count above them: 0 for none, 1 or 2.
uint32_t ShiftJisCode(unsigned char row, unsigned char cell) {
  return 2u << 16 | JisToShiftJisCode(row, cell);
}

uint32_t CodeOf(const JisForm& f) {
  switch (f.kind) {
    case JisKind::Ascii:
    case JisKind::Kana: return 1u << 16 | f.first;
    case JisKind::Jis: return ShiftJisCode(f.first, f.second);
    case JisKind::None: break;
  }
  return 0;
}

const std::vector<uint32_t>& CodesOutsideTable() {
  static const std::vector<uint32_t> codes = [] {
    std::vector<uint32_t> c(0x10000);
    for (unsigned u = 0; u < 0x10000; ++u) {
      if (u >= kJisFirst && u <= kJisLast) continue;  // never read: the table answers these
      c[u] = CodeOf(EncodeJis(nullptr, static_cast<unsigned short>(u)));
    }
    return c;
  }();
  return codes;
}

// Both places are read for every unit and the answer chosen by masks, so
// that a text switching between kanji and the rest costs no branch.
inline uint32_t CodeOfUnit(const unsigned char* table, const uint32_t* outside, unsigned u) {
  const unsigned offset = u - kJisFirst;
  const uint32_t in = 0u - static_cast<uint32_t>(offset <= kJisLast - kJisFirst);
  const unsigned at = 2 * (offset & in);
  const unsigned char row = table[at], cell = table[at + 1];
  const uint32_t mapped = ShiftJisCode(row, cell) & (0u - static_cast<uint32_t>(row != 0));
  return (mapped & in) | (outside[u] & ~in);
}

int EncodeShiftJis(const unsigned char* table, const unsigned short* input, int count,
                   unsigned char* output) {
  const uint32_t* outside = CodesOutsideTable().data();
  // Units at the end without a form write nothing; the last one with a form
  // is written exactly, after the others.
  int n = count;
  while (n > 0 && CodeOfUnit(table, outside, input[n - 1]) == 0) --n;
  unsigned char* out = output;
  // Both bytes are stored and the cursor moves by the count: after a single
  // byte, the second is overwritten by the next unit written, so no byte is
  // left past the end.
  for (int i = 0; i + 1 < n; ++i) {
    const uint32_t code = CodeOfUnit(table, outside, input[i]);
    if (code == 0) continue;  // rare: no form
    const unsigned bytes = code >> 16;
    // The bytes in memory order (little-endian host): lead first for a pair,
    // the byte alone else.
    const uint16_t pair =
        static_cast<uint16_t>(bytes == 2 ? (code >> 8 & 0xFF) | (code << 8 & 0xFF00) : code);
    std::memcpy(out, &pair, 2);
    out += bytes;
  }
  if (n > 0) {
    const uint32_t code = CodeOfUnit(table, outside, input[n - 1]);
    if (code >> 16 == 2) *out++ = static_cast<unsigned char>(code >> 8);
    *out++ = static_cast<unsigned char>(code);
  }
  return static_cast<int>(out - output);
}

}  // namespace

extern "C" int QD_UTF16ToShiftJIS(const void* table, const unsigned short* input, int count,
                                  unsigned char* output) {
  if (!OutputFits(count, 2, 0)) return 0;
  return EncodeShiftJis(static_cast<const unsigned char*>(table), input, count, output);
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
