// Japanese decoders: Shift_JIS, EUC-JP and ISO-2022-JP to UTF-16.
//
// Every two-byte character comes from the JIS X 0208 decoder table; a
// position off the grid or without a character produces nothing, but its
// bytes are consumed. A sequence that the input cuts short stops the
// conversion before it, so that the caller can pass its bytes again with
// the rest of the text.
//
// Japanese text mixes ASCII, kana and kanji from one character to the next.
// Where SSE2 is there, the Shift_JIS and EUC-JP decoders take blocks of 16
// bytes whose character starts they find from byte masks (qd_pair_starts.h)
// instead of from the character before; with the 512-bit instructions
// (chosen at run time) EUC-JP takes blocks of 32 positions, its pair units
// gathered from the table at once (qd_wide_pair_blocks.h). What a block
// cannot take goes to the one-character step.
#include "legacy/qd_transcoder_J.h"

#include <vector>

#include "legacy/qd_charset_tables.h"
#include "legacy/qd_pair_starts.h"
#include "legacy/qd_wide_pair_blocks.h"
#include "qd_charset.h"

using namespace qd_legacy;

namespace {

bool IsEucByte(unsigned b) { return b >= 0xA1 && b <= 0xFE; }

int Finish(int consumed_bytes, int* consumed, int written) {
  if (consumed) *consumed = consumed_bytes;
  return written;
}

} // namespace

// Shift_JIS text mixes ASCII, kana and kanji from one character to the
// next, where branching on the kind of each lead byte is mispredicted.
// The decoder therefore reads every character as if it were a pair and
// chooses by masks: the JIS grid position of each pair comes from a map
// built once from QD_ShiftJISToJIS itself (so the IBM extension codes are
// in it), and a byte that is no lead takes its single-byte value.
namespace {

constexpr unsigned short kNoPosition = 0xFFFF;

// The grid index of every lead byte 0x80-0xFF with every trail, indexed by
// (lead & 0x7F) << 8 | trail; kNoPosition off the grid and for trail 0x7F,
// which would alias the cell of trail 0x80.
const std::vector<unsigned short>& PairPositions() {
  static const std::vector<unsigned short> positions = [] {
    std::vector<unsigned short> p(0x8000, kNoPosition);
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
      for (unsigned trail = 0; trail < 0x100; ++trail) {
        if (trail == 0x7F) continue;
        unsigned char row = 0, cell = 0;
        QD_ShiftJISToJIS(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail), &row,
                         &cell);
        if (InGrid94(row, cell))
          p[(lead & 0x7F) << 8 | trail] = static_cast<unsigned short>(Grid94Index(row, cell));
      }
    }
    return p;
  }();
  return positions;
}

#if defined(QD_LEGACY_PAIR_BLOCKS)
// Since a character's length hangs on its first byte alone, blocks of 16
// positions take their character starts from a mask of the leads
// (qd_pair_starts.h) while 17 bytes are left, so that no position waits
// for the bytes of the character before it. Returns the bytes the block's
// characters take.
int ShiftJisBlock(const unsigned short* units, const unsigned short* positions,
                  const unsigned char* input, unsigned short* output, int* n) {
  const __m128i bytes = Load16(input);
  const uint32_t leads = BytesIn(bytes, 0x80, 0xA0) | BytesIn(bytes, 0xE0, 0xFF);
  const uint32_t kana = BytesIn(bytes, 0xA1, 0xDF);
  const uint32_t seconds = SecondBytes(leads);
  int k = *n;
  for (uint32_t starts = ~seconds & 0xFFFF; starts != 0; starts &= starts - 1) {
    const int j = __builtin_ctz(starts);
    const unsigned b = input[j], trail = input[j + 1];
    const unsigned lead = 0u - ((leads >> j) & 1u);
    const unsigned single = b + (kKanaOffset & (0u - ((kana >> j) & 1u)));
    const unsigned position = positions[(b & 0x7F) << 8 | trail];
    const unsigned found = 0u - static_cast<unsigned>(position != kNoPosition);
    const unsigned pairUnit = units[position & found] & found;
    const unsigned unit = (pairUnit & lead) | (single & ~lead);
    // Only a pair without a character writes nothing (rare).
    if (unit != 0 || lead == 0) output[k++] = static_cast<unsigned short>(unit);
  }
  *n = k;
  return 16 + static_cast<int>(seconds >> 16);
}
#endif

} // namespace

extern "C" int QD_ShiftJISToUTF16(const void* table, const unsigned char* input, int length,
                                  unsigned short* output, int* consumed) {
  const unsigned short* units = static_cast<const unsigned short*>(table);
  const unsigned short* positions = PairPositions().data();
  int i = 0, n = 0;
#if defined(QD_LEGACY_PAIR_BLOCKS)
  while (length - i > 16) i += ShiftJisBlock(units, positions, input + i, output, &n);
#endif
  // Every byte but the last has a byte after it to read as a trail.
  while (i + 1 < length) {
    const unsigned b = input[i];
    const unsigned trail = input[i + 1];
    // 0x00-0x7F and the kana 0xA1-0xDF stand alone; every other byte leads.
    const unsigned lead = b >= 0x80 && !IsKanaByte(b);
    const unsigned single = b < 0x80 ? b : b + kKanaOffset;
    const unsigned position = positions[(b & 0x7F) << 8 | trail];
    const unsigned found = position != kNoPosition;
    // A pair off the grid reads entry 0 and drops it.
    const unsigned pairUnit = units[position & (0u - found)] & (0u - found);
    const unsigned unit = lead ? pairUnit : single;
    // Only a pair without a character writes nothing (rare): no unit is
    // ever stored past the result.
    if (unit != 0 || !lead) output[n++] = static_cast<unsigned short>(unit);
    i += 1 + static_cast<int>(lead);
  }
  if (i < length) { // the last byte: alone, or a lead cut short
    const unsigned char b = input[i];
    if (b < 0x80) {
      output[n++] = b;
      ++i;
    } else if (IsKanaByte(b)) {
      output[n++] = static_cast<unsigned short>(b + kKanaOffset);
      ++i;
    }
  }
  return Finish(i, consumed, n);
}

namespace {

// One EUC-JP character at input[0], with `left` bytes from there; writes
// its unit (if any) at output[*n] and returns the bytes it takes, 0 when
// the input cuts it short or leaves an invalid last byte.
int EucJpStep(const void* table, const unsigned char* input, int left, unsigned short* output,
              int* n) {
  const unsigned char b = input[0];
  if (b < 0x80) {
    output[(*n)++] = b;
    return 1;
  }
  if (IsEucByte(b)) {
    if (left < 2) return 0;
    const unsigned char second = input[1];
    // Only a second byte 0xA1-0xFE names a cell; masking others would
    // alias the cells of other characters.
    if (IsEucByte(second))
      if (unsigned short u = DecodeJis(table, b & 0x7F, second & 0x7F)) output[(*n)++] = u;
    return 2;
  }
  if (b == kSingleShift2) {
    if (left < 2) return 0;
    if (IsKanaByte(input[1])) output[(*n)++] = static_cast<unsigned short>(input[1] + kKanaOffset);
    return 2;
  }
  if (b == kSingleShift3) {
    // JIS X 0212 is not supported: the three bytes are dropped.
    return left < 3 ? 0 : 3;
  }
  // Invalid byte, dropped; at the very end it is left unconsumed.
  return left == 1 ? 0 : 1;
}

#if defined(QD_LEGACY_PAIR_BLOCKS)
// EUC-JP text mixes ASCII, kana and kanji from one character to the next,
// where branching on the kind of each byte is mispredicted and each
// character's position waits for the bytes of the one before it. Blocks of
// 16 positions therefore take their character starts from masks of the
// bytes that begin pairs (qd_pair_starts.h) and read their characters
// without branching on the kind; a block stops before a JIS X 0212 code,
// which the one-character step takes.
int EucJpBlock(const unsigned short* grid, const unsigned char* input, unsigned short* output,
               int* n) {
  const __m128i bytes = Load16(input), nexts = Load16(input + 1);
  const uint32_t leads = BytesIn(bytes, 0xA1, 0xFE);
  const uint32_t kana = BytesIn(bytes, kSingleShift2, kSingleShift2);
  const uint32_t stop_bytes = BytesIn(bytes, kSingleShift3, kSingleShift3);
  const uint32_t ascii = ~static_cast<uint32_t>(_mm_movemask_epi8(bytes)) & 0xFFFF;
  const uint32_t cells = leads & BytesIn(nexts, 0xA1, 0xFE);
  const uint32_t kana_cells = kana & BytesIn(nexts, 0xA1, 0xDF);
  const uint32_t seconds = SecondBytes(leads | kana);
  const BlockStarts block = StartsBeforeStop(seconds, stop_bytes);
  uint32_t starts = block.starts;
  const int taken = block.taken;
  int k = *n;
  for (; starts != 0; starts &= starts - 1) {
    const int j = __builtin_ctz(starts);
    const unsigned b = input[j], t = input[j + 1];
    const unsigned cell = 0u - ((cells >> j) & 1u), kana_cell = 0u - ((kana_cells >> j) & 1u);
    // A grid cell's unit, or a kana's; 0 for a byte or pair that names
    // nothing (entry 0 read and masked).
    const unsigned pairUnit = grid[((b - 0xA1) * 94 + (t - 0xA1)) & cell] & cell;
    const unsigned kanaUnit = (t + kKanaOffset) & kana_cell;
    // Chosen by a mask: a choice the compiler makes a branch is mispredicted.
    const unsigned single = 0u - ((ascii >> j) & 1u);
    const unsigned unit = (b & single) | ((pairUnit | kanaUnit) & ~single);
    // Only what names nothing writes nothing (rare): no unit is ever stored
    // past the result.
    if (unit != 0 || b == 0) output[k++] = static_cast<unsigned short>(unit);
  }
  *n = k;
  return taken;
}
#endif

#if defined(QD_LEGACY_WIDE_BLOCKS)
// Processors with the 512-bit instructions take blocks of 32 positions
// while more than 32 bytes are left, their units gathered and stored all at
// once (qd_wide_pair_blocks.h), each block stopping as EucJpBlock does;
// returns the bytes taken.
QD_LEGACY_WIDE int EucJpWideBlocks(const unsigned short* grid, const unsigned char* input,
                                   int length, unsigned short* output, int* n) {
  constexpr int kLast = kGrid94Entries - 1;
  const unsigned short last_unit = grid[kLast];
  const __m512i kana_offset = _mm512_set1_epi16(static_cast<short>(kKanaOffset));
  int i = 0;
  while (length - i > 32) {
    const unsigned char* in = input + i;
    const __m256i bytes = WideLoad(in), nexts = WideLoad(in + 1);
    const uint32_t leads = WideBytesIn(bytes, 0xA1, 0xFE);
    const uint32_t kana = WideBytesIn(bytes, kSingleShift2, kSingleShift2);
    const uint32_t stop_bytes = WideBytesIn(bytes, kSingleShift3, kSingleShift3);
    const uint32_t ascii = ~static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
    const uint32_t cells = leads & WideBytesIn(nexts, 0xA1, 0xFE);
    const uint32_t kana_cells = kana & WideBytesIn(nexts, 0xA1, 0xDF);
    const WideStarts block = WideStartsBeforeStop(SecondBytes32(leads | kana), stop_bytes);
    const __m512i b = _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, bytes);
    const __m512i t = _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, nexts);
    const __m512i at = _mm512_add_epi16(
        _mm512_mullo_epi16(_mm512_sub_epi16(b, _mm512_set1_epi16(0xA1)), _mm512_set1_epi16(94)),
        _mm512_sub_epi16(t, _mm512_set1_epi16(0xA1)));
    __m512i units = GatherUnits(grid, kLast, last_unit, at, cells & block.starts);
    units = _mm512_mask_add_epi16(units, kana_cells, t, kana_offset);
    units = _mm512_mask_blend_epi16(ascii, units, b);
    // What names nothing writes nothing.
    StoreKept(units, block.starts & (ascii | _mm512_test_epi16_mask(units, units)), output, n);
    i += block.taken;
    if (block.taken < 32) { // stopped at a JIS X 0212 code
      const int step = EucJpStep(grid, input + i, length - i, output, n);
      if (step == 0) break;
      i += step;
    }
  }
  return i;
}
#endif

} // namespace

extern "C" int QD_EUCJPToUTF16(const void* table, const unsigned char* input, int length,
                               unsigned short* output, int* consumed) {
  int i = 0, n = 0;
  [[maybe_unused]] const unsigned short* grid = static_cast<const unsigned short*>(table);
#if defined(QD_LEGACY_WIDE_BLOCKS)
  if (length > 32 && WidePairBlocksAvailable())
    i = EucJpWideBlocks(grid, input, length, output, &n);
#endif
#if defined(QD_LEGACY_PAIR_BLOCKS)
  while (length - i > 16) {
    const int taken = EucJpBlock(grid, input + i, output, &n);
    i += taken;
    if (taken < 16) { // stopped at a JIS X 0212 code
      const int step = EucJpStep(table, input + i, length - i, output, &n);
      if (step == 0) break;
      i += step;
    }
  }
#endif
  while (i < length) {
    const int step = EucJpStep(table, input + i, length - i, output, &n);
    if (step == 0) break;
    i += step;
  }
  return Finish(i, consumed, n);
}

extern "C" int QD_ISO2022JPToUTF16(const void* table, const unsigned char* input, int length,
                                   unsigned short* output, int* consumed) {
  int i = 0, n = 0;
  bool two_byte = false;
  while (i < length) {
    unsigned char b = input[i];
    if (b == kEsc) {
      int taken = ReadEscape(input + i, length - i, &two_byte);
      if (taken <= 0) break; // cut short or not recognised
      i += taken;
    } else if (two_byte) {
      if (i + 1 >= length) break;
      if (unsigned short u = DecodeJis(table, b, input[i + 1])) output[n++] = u;
      i += 2;
    } else {
      if (b < 0x80) {
        output[n++] = b;
      } else if (IsKanaByte(b)) {
        output[n++] = static_cast<unsigned short>(b + kKanaOffset);
      } else if (i + 1 == length) {
        break; // an invalid last byte is dropped but not counted
      }
      // Other bytes of 0x80 and above name no character and are dropped.
      ++i;
    }
  }
  return Finish(i, consumed, n);
}
