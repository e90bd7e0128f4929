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
//     table's row and cell, whose Shift_JIS bytes come from a map of every
//     row and cell built once by arithmetic;
//   - every other unit has a form that does not depend on the table, so a
//     map of them all is built once from EncodeJis itself.
// A code is the bytes as they lie in memory (the first in the low byte,
// then the second or 0, on this little-endian host) with the byte count
// above them: 0 for none, 1 or 2.
constexpr unsigned kCountShift = 16;

uint32_t InMemoryOrder(unsigned first, unsigned second, unsigned count) {
  return count << kCountShift | second << 8 | first;
}

uint32_t CodeOf(const JisForm& f) {
  switch (f.kind) {
    case JisKind::Ascii:
    case JisKind::Kana: return InMemoryOrder(f.first, 0, 1);
    case JisKind::Jis: {
      const unsigned code = JisToShiftJisCode(f.first, f.second);
      return InMemoryOrder(code >> 8, code & 0xFF, 2);
    }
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

// The two Shift_JIS bytes in memory order of every table entry, indexed by
// row | cell << 8; row 0 (no character) has none.
const std::vector<uint16_t>& PairsOfRowAndCell() {
  static const std::vector<uint16_t> pairs = [] {
    std::vector<uint16_t> p(0x10000);
    for (unsigned row = 1; row < 256; ++row) {
      for (unsigned cell = 0; cell < 256; ++cell) {
        const unsigned code = JisToShiftJisCode(static_cast<unsigned char>(row), static_cast<unsigned char>(cell));
        p[row | cell << 8] = static_cast<uint16_t>(InMemoryOrder(code >> 8, code & 0xFF, 0));
      }
    }
    return p;
  }();
  return pairs;
}

struct Maps {
  const unsigned char* table;
  const uint32_t* outside;
  const uint16_t* pairs;
};

// Both places are read for every unit and the answer chosen by masks, so
// that a text switching between kanji and the rest costs no branch.
inline uint32_t CodeOfUnit(const Maps& m, unsigned u) {
  const unsigned offset = u - kJisFirst;
  const uint32_t in = 0u - static_cast<uint32_t>(offset <= kJisLast - kJisFirst);
  const unsigned at = 2 * (offset & in);
  const unsigned row = m.table[at], cell = m.table[at + 1];
  const uint32_t mapped = (2u << kCountShift | m.pairs[row | cell << 8]) & (0u - static_cast<uint32_t>(row != 0));
  return (mapped & in) | (m.outside[u] & ~in);
}

int EncodeShiftJis(const unsigned char* table, const unsigned short* input, int count,
                   unsigned char* output) {
  const Maps m{table, CodesOutsideTable().data(), PairsOfRowAndCell().data()};
  // Units at the end without a form write nothing; the last one with a form
  // is written exactly, after the others.
  int n = count;
  while (n > 0 && CodeOfUnit(m, input[n - 1]) == 0) --n;
  unsigned char* out = output;
  // Both bytes are stored and the cursor moves by the count: after a single
  // byte, the second is overwritten by the next unit written, so no byte is
  // left past the end.
  for (int i = 0; i + 1 < n; ++i) {
    const uint32_t code = CodeOfUnit(m, input[i]);
    if (code == 0) continue;  // rare: no form
    const uint16_t pair = static_cast<uint16_t>(code);
    std::memcpy(out, &pair, 2);
    out += code >> kCountShift;
  }
  if (n > 0) {
    const uint32_t code = CodeOfUnit(m, input[n - 1]);
    *out++ = static_cast<unsigned char>(code);
    if (code >> kCountShift == 2) *out++ = static_cast<unsigned char>(code >> 8);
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
