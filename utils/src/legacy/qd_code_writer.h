// The writing loop of the table-driven legacy encoders (Shift_JIS, EUC-JP,
// EUC-CN, Big5). Each looks every UTF-16 unit up as a code: the bytes as
// they lie in memory (the first in the low byte, then the second or 0, on
// this little-endian host) with the byte count above them: 0 for none, 1
// or 2. Looking the code up without branching on the kind of character,
// and writing it without branching on its length, keeps texts that switch
// between ASCII, kana and ideographs from one character to the next free of
// mispredicted branches.
#ifndef QD_LEGACY_CODE_WRITER_H
#define QD_LEGACY_CODE_WRITER_H

#include <cstdint>
#include <cstring>

namespace qd_legacy {

constexpr unsigned kCountShift = 16;

inline uint32_t InMemoryOrder(unsigned first, unsigned second, unsigned count) {
  return count << kCountShift | second << 8 | first;
}

// All-ones when the condition holds, else 0.
inline uint32_t MaskIf(bool condition) { return 0u - static_cast<uint32_t>(condition); }

// Writes the code that code_of(unit) gives for every unit of input and
// returns the bytes written; writes no byte past them. The output holds 2
// bytes per unit.
template <typename CodeOf>
inline int WriteCodes(const unsigned short* input, int count, unsigned char* output,
                      const CodeOf& code_of) {
  // Units at the end without a code write nothing; the last one with a code
  // is written exactly, after the others.
  int n = count;
  while (n > 0 && code_of(input[n - 1]) == 0) --n;
  // Four units at a time are joined into 8 bytes, stored at once, and the
  // cursor moves once by their counts (a code of one byte has 0 above it,
  // and a unit without a code adds nothing). The bytes stored past the
  // four codes are overwritten by the codes after them, so the joined
  // stores stop where fewer than 8 units with a code are left.
  int joined_end = n;
  for (int with_code = 0; joined_end > 0 && with_code < 8; --joined_end)
    with_code += code_of(input[joined_end - 1]) != 0;
  unsigned char* out = output;
  int i = 0;
  for (; i + 4 <= joined_end; i += 4) {
    const uint32_t c0 = code_of(input[i]), c1 = code_of(input[i + 1]);
    const uint32_t c2 = code_of(input[i + 2]), c3 = code_of(input[i + 3]);
    uint64_t bytes = c0 & 0xFFFF;
    unsigned at = c0 >> kCountShift;
    bytes |= static_cast<uint64_t>(c1 & 0xFFFF) << (8 * at);
    at += c1 >> kCountShift;
    bytes |= static_cast<uint64_t>(c2 & 0xFFFF) << (8 * at);
    at += c2 >> kCountShift;
    bytes |= static_cast<uint64_t>(c3 & 0xFFFF) << (8 * at);
    at += c3 >> kCountShift;
    std::memcpy(out, &bytes, 8);
    out += at;
  }
  // Both bytes are stored and the cursor moves by the count: after a single
  // byte, the second is overwritten by the next unit written, so no byte is
  // left past the end.
  for (; i + 1 < n; ++i) {
    const uint32_t code = code_of(input[i]);
    if (code == 0) continue; // rare: no code
    const uint16_t pair = static_cast<uint16_t>(code);
    std::memcpy(out, &pair, 2);
    out += code >> kCountShift;
  }
  if (n > 0) {
    const uint32_t code = code_of(input[n - 1]);
    *out++ = static_cast<unsigned char>(code);
    if (code >> kCountShift == 2) *out++ = static_cast<unsigned char>(code >> 8);
  }
  return static_cast<int>(out - output);
}

} // namespace qd_legacy

#endif
