// EUC-CN (GB 2312) to UTF-16.
//
// Chinese text mixes ASCII and pairs from one character to the next, so
// that a branch on the kind of each byte is mispredicted and each
// character's position waits for the bytes of the one before it. While 17
// bytes are left, the decoder therefore takes blocks of 16 positions: the
// pairs' starts follow from the mask of leads (qd_pair_starts.h), the grid
// indices of all 16 positions are worked out at once, and every position is
// read and written without a branch on its kind. The rest of the text, and
// the form without SSE2, is the one-character decoder shared with EUC-KR.
#include "legacy/qd_euc94_decoder.h"
#include "legacy/qd_pair_starts.h"
#include "qd_charset.h"

namespace {

#if defined(QD_LEGACY_PAIR_BLOCKS)
// Bytes 0xA1-0xFE (leads and the second bytes that name a cell), one
// 0xFF byte per match.
__m128i EucBytes(__m128i v) {
  const __m128i s = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
  return _mm_and_si128(_mm_cmpgt_epi8(s, _mm_set1_epi8(0xA0 - 0x80)),
                       _mm_cmpgt_epi8(_mm_set1_epi8(0xFF - 0x80), s));
}

// The grid index of the pair at each of 8 positions (leads b, second bytes
// t, widened to 16 bits), 0 where `valid` has no pair that names a cell.
__m128i GridIndices(__m128i b, __m128i t, __m128i valid) {
  const __m128i index = _mm_sub_epi16(_mm_add_epi16(_mm_mullo_epi16(b, _mm_set1_epi16(94)), t),
                                      _mm_set1_epi16(0xA1 * 94 + 0xA1));
  return _mm_and_si128(index, valid);
}

// The characters that start in the 16 positions at input[0] (input[16] is
// readable); writes their units from output[*n] on and returns the bytes
// they take, 16 or 17.
int Block(const unsigned short* grid, const unsigned char* input, unsigned short* output, int* n) {
  using namespace qd_legacy;
  const __m128i bytes = Load16(input), nexts = Load16(input + 1);
  const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(bytes));
  int k = *n;
  if (high == 0) { // 16 ASCII bytes: each is its own unit
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + k), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(output + k + 8), _mm_unpackhi_epi8(bytes, zero));
    *n = k + 16;
    return 16;
  }
  const __m128i leadBytes = EucBytes(bytes);
  const __m128i cells = _mm_and_si128(leadBytes, EucBytes(nexts));
  const uint32_t leads = static_cast<uint32_t>(_mm_movemask_epi8(leadBytes));
  // Every lead takes the byte after it, whatever that byte is.
  const uint32_t seconds = SecondBytes(leads);
  const uint32_t starts = ~seconds & 0xFFFF;
  const uint32_t singles = ~high & starts; // ASCII: always a unit
  const uint32_t pairs =
      static_cast<uint32_t>(_mm_movemask_epi8(cells)) & starts; // a unit if the cell has one

  const __m128i zero = _mm_setzero_si128();
  alignas(16) unsigned short index[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(index),
                  GridIndices(_mm_unpacklo_epi8(bytes, zero), _mm_unpacklo_epi8(nexts, zero),
                              _mm_unpacklo_epi8(cells, cells)));
  _mm_store_si128(reinterpret_cast<__m128i*>(index + 8),
                  GridIndices(_mm_unpackhi_epi8(bytes, zero), _mm_unpackhi_epi8(nexts, zero),
                              _mm_unpackhi_epi8(cells, cells)));

  // A position without a unit writes to `spare`, so that nothing is ever
  // stored past the result. Every choice is made by a mask: a choice the
  // compiler makes a branch is mispredicted on mixed text.
  unsigned short spare;
  const uintptr_t away = reinterpret_cast<uintptr_t>(&spare);
#pragma GCC unroll 16
  for (int j = 0; j < 16; ++j) {
    const unsigned cell = grid[index[j]];
    const unsigned pair = 0u - ((pairs >> j) & 1u);
    const unsigned unit = (cell & pair) | (input[j] & ~pair);
    const unsigned keep = ((singles >> j) & 1u) | (pair & static_cast<unsigned>(cell != 0) & 1u);
    const uintptr_t here = 0 - static_cast<uintptr_t>(keep);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(output + k) & here) | (away & ~here);
    *reinterpret_cast<unsigned short*>(to) = static_cast<unsigned short>(unit);
    k += static_cast<int>(keep);
  }
  *n = k;
  return 16 + static_cast<int>(seconds >> 16);
}
#endif

} // namespace

extern "C" int QD_EUCCNToUTF16(const void* table, const unsigned char* input, int length,
                               unsigned short* output, int* consumed) {
  const unsigned short* grid = static_cast<const unsigned short*>(table);
  int i = 0, n = 0;
#if defined(QD_LEGACY_PAIR_BLOCKS)
  while (length - i > 16) i += Block(grid, input + i, output, &n);
#endif
  int rest = 0;
  n += qd_legacy::DecodeEuc94(grid, input + i, length - i, output + n, &rest, false);
  if (consumed) *consumed = i + rest;
  return n;
}
