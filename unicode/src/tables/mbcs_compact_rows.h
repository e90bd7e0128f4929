// A compact copy of a 16-bit state table for the decoders' plain run: the
// characters of one byte, and for each lead byte its row of UTF-16 units
// over only the trail bytes that some lead uses (0xA1-0xFE in EUC-KR: 94
// units of 2 bytes, where the state table spends 256 entries of 4 bytes).
// The double-byte sets give each lead a state of its own, so the state
// table's rows come to more than a hundred kilobytes, past the processor's
// first cache; these rows fit in it.
//
// The copy holds only what the state machine does in one plain step from
// state 0: a byte that is a character alone and leaves state 0, or a lead
// and a trail that make a character and come back to state 0. Everything
// else (undefined bytes, longer sequences, a lead whose trail is not yet
// read) is marked 0xFFFF: the run stops at the start of that character and
// leaves it to the state machine.
#ifndef QD_UNICODE_TABLES_MBCS_COMPACT_ROWS_H
#define QD_UNICODE_TABLES_MBCS_COMPACT_ROWS_H

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "mbcs_encoding.h"

// At the top level because the public MBCSEncoding keeps a pointer to it
// under this name; the functions over it are internal.
namespace mbcs {

struct CompactRows {
  // Per byte from state 0: the low 16 bits are its character when it is one
  // alone, else 0xFFFF; the high 16 bits are the offset in `units` of its
  // row when it is a lead, else of a row of 0xFFFF only.
  std::uint32_t first[256];
  std::uint32_t lowTrail = 0; // the trail byte of each row's first unit
  std::uint32_t span = 0;     // the trails of a row; one more unit, 0xFFFF, ends it
  // Every lead lies above every byte that is a character alone (EUC-KR,
  // GBK, Big5, but not Shift_JIS): then (byte + leadBias) >> 8 tells a lead
  // from a byte alone without a look-up.
  bool leadsAbove = false;
  std::uint32_t leadBias = 0; // 256 less the lowest byte read as a lead
  std::vector<unsigned short> units;
};

} // namespace mbcs

namespace qd::unicode::internal::mbcs {

using ::mbcs::CompactRows;

// None for a table whose rows are not 256 wide or whose rows would not all
// start at a 16-bit offset.
std::unique_ptr<const CompactRows> BuildCompactRows(
    const MBCStoUnicodeTable<unsigned short>& table);

// Decodes plain characters from state 0 over [p, end), writing one unit
// each: stops at the start of the first character the copy does not hold,
// or at `end`. Answers the new cursor; `o` moves past what was written.
template <class Out>
inline const unsigned char* CompactRun(const CompactRows& rows, const unsigned char* p,
                                       const unsigned char* end, Out*& o) {
  const std::uint32_t* first = rows.first;
  const unsigned short* units = rows.units.data();
  const std::uint32_t lowTrail = rows.lowTrail;
  const std::uint32_t span = rows.span;
  Out* out = o;
  if (rows.leadsAbove) {
    // Both readings of each position are looked up and the byte's value
    // picks one: the cursor waits for the byte only, never for a table, and
    // nothing branches on the kind of byte (which text mixes unpredictably).
    // A wrong pick finds 0xFFFF and ends the run, so the tables decide.
    const std::uint32_t bias = rows.leadBias;
    auto unitAt = [&](std::uint32_t b, std::uint32_t next) {
      const std::uint32_t f = first[b];
      std::uint32_t at = next - lowTrail;
      at = at < span ? at : span;
      const std::uint32_t pair = units[(f >> 16) + at];
      const std::uint32_t single = f & 0xFFFF;
      return single ^ ((single ^ pair) & (0u - ((b + bias) >> 8)));
    };
    // Two characters a step, from four bytes read at once: the second
    // begins after one or two bytes, as the first one's value says.
    while (end - p >= 4) {
      std::uint32_t w;
      std::memcpy(&w, p, 4);
      const std::uint32_t lead0 = ((w & 0xFF) + bias) >> 8;
      const std::uint32_t w1 = w >> (8 + 8 * lead0);
      const std::uint32_t unit0 = unitAt(w & 0xFF, (w >> 8) & 0xFF);
      const std::uint32_t unit1 = unitAt(w1 & 0xFF, (w1 >> 8) & 0xFF);
      if (unit0 == 0xFFFF || unit1 == 0xFFFF) break;
      out[0] = static_cast<Out>(unit0);
      out[1] = static_cast<Out>(unit1);
      out += 2;
      p += 2 + lead0 + (((w1 & 0xFF) + bias) >> 8);
    }
    while (end - p >= 2) {
      const std::uint32_t b = p[0];
      const std::uint32_t f = first[b];
      std::uint32_t at = static_cast<std::uint32_t>(p[1]) - lowTrail;
      at = at < span ? at : span;
      const std::uint32_t pair = units[(f >> 16) + at];
      const std::uint32_t lead = (b + bias) >> 8;
      const std::uint32_t single = f & 0xFFFF;
      const std::uint32_t unit = single ^ ((single ^ pair) & (0u - lead));
      if (unit == 0xFFFF) break;
      *out++ = static_cast<Out>(unit);
      p += 1 + lead;
    }
  }
  while (p < end) {
    const std::uint32_t f = first[*p];
    // The output and the cursor move by constants on each way, so that no
    // character waits for the load of the one before.
    if ((f & 0xFFFF) != 0xFFFF) {
      *out++ = static_cast<Out>(f & 0xFFFF);
      ++p;
      continue;
    }
    if (end - p < 2) break;
    std::uint32_t at = static_cast<std::uint32_t>(p[1]) - lowTrail;
    at = at < span ? at : span;
    const unsigned short unit = units[(f >> 16) + at];
    if (unit == 0xFFFF) break;
    *out++ = static_cast<Out>(unit);
    p += 2;
  }
  o = out;
  return p;
}

} // namespace qd::unicode::internal::mbcs

#endif
