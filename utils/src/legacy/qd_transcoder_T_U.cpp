// Big5 to UTF-16.
//
// Leads 0xA1-0xF9 take trails 0x40-0x7E and 0xA1-0xFE (157 cells); other
// trails, 0x7F-0xA0 among them, name no character and the pair is dropped.
// Leads 0xFA-0xFE (user-defined area) take a trail and produce nothing.
// 0x80-0xA0 and 0xFF are dropped alone; an invalid last byte is left
// unconsumed.
//
// Big5 text mixes ASCII and ideographs from one character to the next,
// where branching on the kind of each byte is mispredicted. The decoder
// therefore reads every byte but the last as if it led a pair and chooses
// by masks: the cell of each pair comes from a map built once, and a byte
// that is no lead takes its single-byte value or is dropped.
#include <vector>

#include "legacy/qd_charset_tables.h"
#include "qd_charset.h"

namespace {

constexpr unsigned short kNoCell = 0xFFFF;

bool IsLead(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

// The table index of every byte 0x80-0xFF followed by every trail, indexed
// by (lead & 0x7F) << 8 | trail; kNoCell for a lead that names no cell with
// that trail and for bytes that lead nothing.
const std::vector<unsigned short>& PairCells() {
  static const std::vector<unsigned short> cells = [] {
    std::vector<unsigned short> c(0x8000, kNoCell);
    for (unsigned lead = 0xA1; lead <= 0xF9; ++lead) {
      for (unsigned trail = 0; trail < 0x100; ++trail) {
        int cell = -1;
        if (trail >= 0x40 && trail <= 0x7E)
          cell = static_cast<int>(trail) - 0x40;
        else if (trail >= 0xA1 && trail <= 0xFE)
          cell = static_cast<int>(trail) - 0x62;
        if (cell >= 0)
          c[(lead & 0x7F) << 8 | trail] =
              static_cast<unsigned short>((lead - 0xA1) * 157 + static_cast<unsigned>(cell));
      }
    }
    return c;
  }();
  return cells;
}

} // namespace

extern "C" int QD_BIG5ToUTF16(const void* table, const unsigned char* input, int length,
                              unsigned short* output, int* consumed) {
  const unsigned short* grid = static_cast<const unsigned short*>(table);
  const unsigned short* cells = PairCells().data();
  int i = 0, n = 0;
  // Every byte but the last has a byte after it to read as a trail.
  while (i + 1 < length) {
    const unsigned b = input[i];
    const unsigned trail = input[i + 1];
    const unsigned ascii = b < 0x80;
    const unsigned lead = IsLead(b);
    // ASCII reads the entry of the byte 0x80 above it, and then ignores it.
    const unsigned cell = cells[(b & 0x7F) << 8 | trail];
    const unsigned found = cell != kNoCell;
    const unsigned pairUnit = grid[cell & (0u - found)] & (0u - found);
    // A dropped byte and a pair without a character take 0 and write
    // nothing (rare): no unit is ever stored past the result.
    const unsigned unit = ascii ? b : pairUnit;
    if (unit != 0 || b == 0) output[n++] = static_cast<unsigned short>(unit);
    i += 1 + static_cast<int>(lead);
  }
  // The last byte: ASCII, a lead cut short or an invalid byte, both left
  // unconsumed.
  if (i < length && input[i] < 0x80) output[n++] = input[i++];
  if (consumed) *consumed = i;
  return n;
}
