// Blocks of 32 positions for the decoders of encodings whose characters are
// one byte or a pair, on processors with the 512-bit byte and word
// instructions (chosen at run time). Where the 16-byte blocks of
// qd_pair_starts.h still read each character by itself, these blocks build
// every position's unit in one register: pair units are gathered from the
// table, single bytes blended in, and the units of the character starts
// packed together and stored under a mask, so that nothing is written past
// the result.
#ifndef QD_LEGACY_WIDE_PAIR_BLOCKS_H
#define QD_LEGACY_WIDE_PAIR_BLOCKS_H

#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QD_LEGACY_WIDE_BLOCKS 1
#define QD_LEGACY_WIDE \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi,bmi2,popcnt")))
#endif

namespace qd_legacy {

// Whether the decoders take the 32-position blocks: the processor has the
// instructions and they are allowed (tests turn them off to check the
// 16-byte blocks and the one-character step on the same processor).
bool WidePairBlocksAvailable();
void SetWidePairBlocksAllowed(bool allowed);

// SecondBytes (qd_pair_starts.h) for 32 positions: bit 32 is set when the
// block's last byte begins a pair.
inline uint64_t SecondBytes32(uint64_t pairs) {
  constexpr uint64_t kEven = 0x5555555555555555ull, kOdd = ~kEven;
  const uint64_t firsts = pairs & ~(pairs << 1);
  const uint64_t evenRuns = pairs & ~(pairs + (firsts & kEven));
  const uint64_t oddRuns = pairs & ~evenRuns;
  return ((evenRuns << 1) & kOdd) | ((oddRuns << 1) & kEven);
}

// The starts of a block of 32 before the first start in `stops`, and the
// bytes the block takes (up to that stop, else 32, or 33 when the last byte
// begins a pair).
struct WideStarts {
  uint32_t starts;
  int taken;
};
inline WideStarts WideStartsBeforeStop(uint64_t seconds, uint32_t stops) {
  WideStarts b{~static_cast<uint32_t>(seconds), 32 + static_cast<int>(seconds >> 32)};
  const uint32_t stop = stops & b.starts;
  if (stop != 0) {
    b.starts &= (stop & (0u - stop)) - 1;
    b.taken = __builtin_ctz(stop);
  }
  return b;
}

#if defined(QD_LEGACY_WIDE_BLOCKS)
// One bit per byte: whether each of the 32 bytes lies in lo..hi.
QD_LEGACY_WIDE inline uint32_t WideBytesIn(__m256i v, unsigned lo, unsigned hi) {
  return _mm256_cmpge_epu8_mask(v, _mm256_set1_epi8(static_cast<char>(lo))) &
         _mm256_cmple_epu8_mask(v, _mm256_set1_epi8(static_cast<char>(hi)));
}

QD_LEGACY_WIDE inline __m256i WideLoad(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// The table entries at the 32 word indices in `at`, for the lanes in
// `lanes` (0 elsewhere), of which no two are neighbours (pair starts), so
// at most 16. Their indices are packed into one gather and its units put
// back in their lanes. A gather reads 4 bytes per lane, so the table's last
// entry, whose next two bytes lie past the table, is not gathered but
// blended in from `last_unit`.
QD_LEGACY_WIDE inline __m512i GatherUnits(const unsigned short* table, int last,
                                          unsigned short last_unit, __m512i at, uint32_t lanes) {
  const __mmask32 at_last =
      _mm512_mask_cmpeq_epi16_mask(lanes, at, _mm512_set1_epi16(static_cast<short>(last)));
  const uint32_t gathered = lanes & ~static_cast<uint32_t>(at_last);
  const __m512i packed = _mm512_maskz_compress_epi16(gathered, at);
  const __m512i indices =
      _mm512_maskz_cvtepu16_epi32(0xFFFF, _mm512_maskz_extracti64x4_epi64(0xFF, packed, 0));
  const __mmask16 used = static_cast<__mmask16>((1u << __builtin_popcount(gathered)) - 1);
  const __m512i found =
      _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), used, indices, table, 2);
  // The low word of every lane, in the low 16 words.
  const __m512i evens = _mm512_set_epi16(30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0,
                                         30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 0);
  const __m512i units = _mm512_maskz_expand_epi16(gathered, _mm512_permutexvar_epi16(evens, found));
  return _mm512_mask_blend_epi16(at_last, units, _mm512_set1_epi16(static_cast<short>(last_unit)));
}

// Stores the units of the lanes in `keep`, packed, at output[*n] and moves
// *n past them; nothing past them is written.
QD_LEGACY_WIDE inline void StoreKept(__m512i units, uint32_t keep, unsigned short* output, int* n) {
  const __m512i packed = _mm512_maskz_compress_epi16(keep, units);
  const int count = __builtin_popcount(keep);
  const __mmask32 room = static_cast<__mmask32>((uint64_t{1} << count) - 1);
  _mm512_mask_storeu_epi16(output + *n, room, packed);
  *n += count;
}
#endif

} // namespace qd_legacy

#endif
