// GB18030 to UTF-16, two-byte part only.
//
// Two-byte codes (lead 0x81-0xFE, trail 0x40-0xFE) come from the table; a
// table entry of 0 is a code without a character and produces nothing.
// Four-byte codes (lead, 0x30-0x39, 0x81-0xFE, 0x30-0x39) are consumed
// whole and produce nothing, so that their digits never leak out as text.
//
// Chinese text mixes ASCII and two-byte codes from one character to the
// next, where branching on the kind of each byte is mispredicted and each
// character's position waits for the bytes of the one before it. While 17
// bytes are left, the decoder therefore takes blocks of 16 positions: masks
// give where the pairs and the ASCII bytes are, their starts follow from
// the masks (qd_pair_starts.h), and the block's characters are read without
// a branch on their kind. A block in which a character starts with a lead
// and a digit (a four-byte code, or a lead dropped alone) stops there and
// leaves that character to the one-character step. Processors with the
// 512-bit instructions take blocks of 32 positions instead, whose units are
// gathered and stored all at once (qd_wide_pair_blocks.h).
#include "legacy/qd_charset_tables.h"
#include "legacy/qd_pair_starts.h"
#include "legacy/qd_wide_pair_blocks.h"
#include "qd_charset.h"

namespace {

bool IsLead(unsigned b) { return b >= 0x81 && b <= 0xFE; }
bool IsDigit(unsigned b) { return b >= 0x30 && b <= 0x39; }

// One character at input[0], with `left` bytes from there; writes its unit
// (if any) at output[*n] and returns the bytes it takes, 0 when the input
// cuts it short or leaves an invalid last byte.
int Step(const unsigned short* grid, const unsigned char* input, int left, unsigned short* output,
         int* n) {
  const unsigned char b = input[0];
  if (b < 0x80) {
    output[(*n)++] = b;
    return 1;
  }
  if (!IsLead(b)) return left == 1 ? 0 : 1; // 0x80, 0xFF; an invalid last byte is left unconsumed
  if (left < 2) return 0;
  const unsigned char t = input[1];
  if (t >= 0x40 && t <= 0xFE) {
    if (unsigned short u = grid[(b - 0x81) * 191 + (t - 0x40)]) output[(*n)++] = u;
    return 2;
  }
  if (!IsDigit(t)) return 1; // a lead followed by a byte that continues no code
  if (left < 3) return 0;
  if (!IsLead(input[2])) return 1; // not a four-byte code: the lead is dropped alone
  if (left < 4) return 0;
  return IsDigit(input[3]) ? 4 : 1;
}

#if defined(QD_LEGACY_PAIR_BLOCKS)
// The characters that start in the 16 positions at input[0]: returns the
// bytes they take, and stops before a character that starts with a lead
// and a digit.
int Block(const unsigned short* grid, const unsigned char* input, unsigned short* output, int* n) {
  using namespace qd_legacy;
  const __m128i bytes = Load16(input), nexts = Load16(input + 1);
  const uint32_t leads = BytesIn(bytes, 0x81, 0xFE);
  const uint32_t pairs = leads & BytesIn(nexts, 0x40, 0xFE);
  const uint32_t digits = leads & BytesIn(nexts, 0x30, 0x39);
  const uint32_t ascii = ~static_cast<uint32_t>(_mm_movemask_epi8(bytes)) & 0xFFFF;
  const uint32_t seconds = SecondBytes(pairs);
  const BlockStarts block = StartsBeforeStop(seconds, digits);
  uint32_t starts = block.starts;
  const int taken = block.taken;
  int k = *n;
  for (; starts != 0; starts &= starts - 1) {
    const int j = __builtin_ctz(starts);
    const unsigned b = input[j], t = input[j + 1];
    const unsigned pair = 0u - ((pairs >> j) & 1u);
    // A pair's unit; 0 for a byte dropped alone (entry 0 read and masked).
    const unsigned pairUnit = grid[((b - 0x81) * 191 + (t - 0x40)) & pair] & pair;
    // Chosen by a mask: a choice the compiler makes a branch is mispredicted.
    const unsigned single = 0u - ((ascii >> j) & 1u);
    const unsigned unit = (b & single) | (pairUnit & ~single);
    // Only a dropped byte and a code without a character write nothing
    // (rare): no unit is ever stored past the result.
    if (unit != 0 || b == 0) output[k++] = static_cast<unsigned short>(unit);
  }
  *n = k;
  return taken;
}
#endif

#if defined(QD_LEGACY_WIDE_BLOCKS)
// Blocks of 32 positions while more than 32 bytes are left, each stopping
// as Block does; returns the bytes taken.
QD_LEGACY_WIDE int WideBlocks(const unsigned short* grid, const unsigned char* input, int length,
                              unsigned short* output, int* n) {
  using namespace qd_legacy;
  constexpr int kLast = kGb18030Entries - 1;
  const unsigned short last_unit = grid[kLast];
  int i = 0;
  while (length - i > 32) {
    const unsigned char* in = input + i;
    const __m256i bytes = WideLoad(in), nexts = WideLoad(in + 1);
    const uint32_t leads = WideBytesIn(bytes, 0x81, 0xFE);
    const uint32_t pairs = leads & WideBytesIn(nexts, 0x40, 0xFE);
    const uint32_t digits = leads & WideBytesIn(nexts, 0x30, 0x39);
    const uint32_t ascii = ~static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
    const WideStarts block = WideStartsBeforeStop(SecondBytes32(pairs), digits);
    const __m512i b = _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, bytes);
    const __m512i t = _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, nexts);
    const __m512i at = _mm512_add_epi16(
        _mm512_mullo_epi16(_mm512_sub_epi16(b, _mm512_set1_epi16(0x81)), _mm512_set1_epi16(191)),
        _mm512_sub_epi16(t, _mm512_set1_epi16(0x40)));
    const __m512i pair_units = GatherUnits(grid, kLast, last_unit, at, pairs & block.starts);
    const __m512i units = _mm512_mask_blend_epi16(ascii, pair_units, b);
    // A byte dropped alone and a code without a character write nothing.
    StoreKept(units, block.starts & (ascii | _mm512_test_epi16_mask(units, units)), output, n);
    i += block.taken;
    if (block.taken < 32) { // stopped at a lead and a digit
      const int step = Step(grid, input + i, length - i, output, n);
      if (step == 0) break;
      i += step;
    }
  }
  return i;
}
#endif

} // namespace

extern "C" int QD_GB18030ToUTF16(const void* table, const unsigned char* input, int length,
                                 unsigned short* output, int* consumed) {
  const unsigned short* grid = static_cast<const unsigned short*>(table);
  int i = 0, n = 0;
#if defined(QD_LEGACY_WIDE_BLOCKS)
  if (length > 32 && qd_legacy::WidePairBlocksAvailable())
    i = WideBlocks(grid, input, length, output, &n);
#endif
#if defined(QD_LEGACY_PAIR_BLOCKS)
  while (length - i > 16) {
    const int taken = Block(grid, input + i, output, &n);
    i += taken;
    if (taken < 16) { // stopped at a lead and a digit
      const int step = Step(grid, input + i, length - i, output, &n);
      if (step == 0) break;
      i += step;
    }
  }
#endif
  while (i < length) {
    const int step = Step(grid, input + i, length - i, output, &n);
    if (step == 0) break;
    i += step;
  }
  if (consumed) *consumed = i;
  return n;
}
