// Japanese encoders: UTF-16 to Shift_JIS, EUC-JP and ISO-2022-JP.
// Units without a Japanese form (surrogates among them) are dropped.
#include <cstdint>
#include <cstring>
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_code_writer.h"
#include "legacy/qd_jis_writers.h"
#include "legacy/qd_output_limit.h"
#include "legacy/qd_transcoder_J.h"

#include "qd_charset.h"

using namespace qd_legacy;

namespace {

// Hands the Japanese form of every unit to the writer of the target encoding.
template <typename Writer>
int EncodeUnits(const void* table, const unsigned short* input, int count, unsigned char* output) {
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

// Shift_JIS and EUC-JP take the bulk of Japanese text, in texts that mix
// ASCII, kana and kanji from one character to the next, where the branches
// of EncodeJis are mispredicted. Their encoders therefore look every unit
// up in one of two places and write without branching on the kind:
//   - units of the loaded table's range (the unified ideographs) take the
//     table's row and cell, turned into the encoding's two bytes (for
//     Shift_JIS from a map of every row and cell built once by arithmetic);
//   - every other unit has a form that does not depend on the table, so a
//     map of them all is built once per encoding from EncodeJis itself.
// The codes are those that WriteCodes (qd_code_writer.h) writes.

// The two byte forms: a JIS position's pair in memory order, and the code
// of a halfwidth kana byte.
struct ShiftJisForm {
  static uint32_t Pair(unsigned row, unsigned cell) {
    const unsigned code =
        JisToShiftJisCode(static_cast<unsigned char>(row), static_cast<unsigned char>(cell));
    return InMemoryOrder(code >> 8, code & 0xFF, 0);
  }
  static uint32_t Kana(unsigned b) { return InMemoryOrder(b, 0, 1); }
};

struct EucJpForm {
  static uint32_t Pair(unsigned row, unsigned cell) {
    return InMemoryOrder(row | 0x80, cell | 0x80, 0);
  }
  static uint32_t Kana(unsigned b) { return InMemoryOrder(kSingleShift2, b, 2); }
};

template <typename Form>
uint32_t CodeOf(const JisForm& f) {
  switch (f.kind) {
  case JisKind::Ascii: return InMemoryOrder(f.first, 0, 1);
  case JisKind::Kana: return Form::Kana(f.first);
  case JisKind::Jis: return 2u << kCountShift | Form::Pair(f.first, f.second);
  case JisKind::None: break;
  }
  return 0;
}

template <typename Form>
const std::vector<uint32_t>& CodesOutsideTable() {
  static const std::vector<uint32_t> codes = [] {
    std::vector<uint32_t> c(0x10000);
    for (unsigned u = 0; u < 0x10000; ++u) {
      if (u >= kJisFirst && u <= kJisLast) continue; // never read: the table answers these
      c[u] = CodeOf<Form>(EncodeJis(nullptr, static_cast<unsigned short>(u)));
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
    for (unsigned row = 1; row < 256; ++row)
      for (unsigned cell = 0; cell < 256; ++cell)
        p[row | cell << 8] = static_cast<uint16_t>(ShiftJisForm::Pair(row, cell));
    return p;
  }();
  return pairs;
}

// Where a table entry's bytes come from, given the entry as it lies in
// memory (row | cell << 8): the map above for Shift_JIS, two high bits for
// EUC-JP.
struct ShiftJisTable {
  const uint16_t* pairs = PairsOfRowAndCell().data();
  uint32_t Pair(unsigned entry) const { return pairs[entry]; }
};

struct EucJpTable {
  static uint32_t Pair(unsigned entry) { return entry | 0x8080u; }
};

template <typename Form, typename Table>
struct Maps {
  explicit Maps(const unsigned char* t) : table(t) {}
  const unsigned char* table;
  const uint32_t* outside = CodesOutsideTable<Form>().data();
  Table pairs;
};

// Both places are read for every unit and the answer chosen by masks, so
// that a text switching between kanji and the rest costs no branch.
template <typename M>
inline uint32_t CodeOfUnit(const M& m, unsigned u) {
  const unsigned offset = u - kJisFirst;
  const uint32_t in = MaskIf(offset <= kJisLast - kJisFirst);
  const unsigned at = 2 * (offset & in);
  uint16_t entry; // row | cell << 8, read at once
  std::memcpy(&entry, m.table + at, 2);
  const uint32_t mapped = (2u << kCountShift | m.pairs.Pair(entry)) & MaskIf((entry & 0xFF) != 0);
  return (mapped & in) | (m.outside[u] & ~in);
}

template <typename Form, typename Table>
int EncodeJapanese(const unsigned char* table, const unsigned short* input, int count,
                   unsigned char* output) {
  const Maps<Form, Table> m(table);
  return WriteCodes(input, count, output, [&m](unsigned u) { return CodeOfUnit(m, u); });
}

} // namespace

extern "C" int QD_UTF16ToShiftJIS(const void* table, const unsigned short* input, int count,
                                  unsigned char* output) {
  if (!OutputFits(count, 2, 0)) return 0;
  return EncodeJapanese<ShiftJisForm, ShiftJisTable>(static_cast<const unsigned char*>(table),
                                                     input, count, output);
}

extern "C" int QD_UTF16ToEUCJP(const void* table, const unsigned short* input, int count,
                               unsigned char* output) {
  if (!OutputFits(count, 2, 0)) return 0;
  return EncodeJapanese<EucJpForm, EucJpTable>(static_cast<const unsigned char*>(table), input,
                                               count, output);
}

extern "C" int QD_UTF16ToISO2022JP(const void* table, const unsigned short* input, int count,
                                   unsigned char* output) {
  if (!OutputFits(count, 5, 3)) return 0;
  return EncodeUnits<Iso2022JpWriter>(table, input, count, output);
}
