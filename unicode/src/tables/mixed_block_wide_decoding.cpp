#include "tables/mixed_block_wide_decoding.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/unicode_cpu_features.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QD_MIXED_WIDE_BLOCKS 1
#define QD_MIXED_WIDE \
  __attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi,bmi2,popcnt")))
#endif

namespace qd::unicode::internal {

namespace {

std::atomic<bool> wideAllowed{true};

static_assert(sizeof(range_lookup::Block) == 8 && offsetof(range_lookup::Block, whole) == 4,
              "the blocks are gathered as pairs of 32-bit words");

// The second bytes of a block of 32 where every byte set in `pairs` begins
// two bytes when it begins a character, and byte 0 begins one: the first
// of each run of such bytes begins a pair, then every other. Bit 32 is set
// when the last byte begins a pair.
inline uint64_t SecondBytes(uint64_t pairs) {
  constexpr uint64_t kEven = 0x5555555555555555ull, kOdd = ~kEven;
  const uint64_t firsts = pairs & ~(pairs << 1);
  const uint64_t evenRuns = pairs & ~(pairs + (firsts & kEven));
  const uint64_t oddRuns = pairs & ~evenRuns;
  return ((evenRuns << 1) & kOdd) | ((oddRuns << 1) & kEven);
}

#if defined(QD_MIXED_WIDE_BLOCKS)
// One bit per byte: whether each of the 32 bytes lies in lo..hi.
QD_MIXED_WIDE inline uint32_t BytesIn(__m256i v, unsigned int lo, unsigned int hi) {
  return _mm256_cmpge_epu8_mask(v, _mm256_set1_epi8(static_cast<char>(lo))) &
         _mm256_cmple_epu8_mask(v, _mm256_set1_epi8(static_cast<char>(hi)));
}

QD_MIXED_WIDE inline __m512i Words(unsigned int w) {
  return _mm512_set1_epi16(static_cast<short>(w));
}

// The words of the lanes in `lanes` (at most 16), packed in lane order as
// 32-bit values.
QD_MIXED_WIDE inline __m512i Pack(__m512i words, uint32_t lanes) {
  const __m512i packed = _mm512_maskz_compress_epi16(lanes, words);
  return _mm512_maskz_cvtepu16_epi32(0xFFFF, _mm512_maskz_extracti64x4_epi64(0xFF, packed, 0));
}

QD_MIXED_WIDE inline __mmask16 Used(uint32_t lanes) {
  return static_cast<__mmask16>((1u << __builtin_popcount(lanes)) - 1);
}

// Packed 32-bit values put back as words in the lanes of `lanes`.
QD_MIXED_WIDE inline __m512i Unpack(__m512i packed, uint32_t lanes) {
  return _mm512_maskz_expand_epi16(
      lanes, _mm512_maskz_inserti64x4(0xFF, _mm512_setzero_si512(),
                                      _mm512_maskz_cvtepi32_epi16(0xFFFF, packed), 0));
}

QD_MIXED_WIDE const unsigned char* Blocks(const unsigned char* p, const unsigned char* limit,
                                          const WideTables& t, unsigned short*& out,
                                          std::size_t& values, bool& inRun) {
  const unsigned int hi0 = t.low[0] + t.width[0] - 1, hi1 = t.low[1] + t.width[1] - 1;
  const unsigned int hi2 = t.low[2] + t.width[2] - 1, hi3 = t.low[3] + t.width[3] - 1;
  unsigned short* o = out;
  std::size_t n = values;
  while (limit - p >= 33) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const __m256i nexts = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
    const uint32_t leads = static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
    const uint64_t seconds = SecondBytes(leads);
    const uint32_t starts = ~static_cast<uint32_t>(seconds);
    // Starts from 0x80 with a second byte of the four-byte codes, and of
    // those the codes whose four bytes lie within bounds (the third byte,
    // from 0x80, begins the next start).
    const uint32_t fours = starts & leads & BytesIn(nexts, t.low[1], hi1);
    const uint32_t good = fours & BytesIn(bytes, t.low[0], hi0) &
                          ((BytesIn(bytes, t.low[2], hi2) & BytesIn(nexts, t.low[3], hi3)) >> 2);
    const uint32_t halves = good << 2; // the third byte of each
    // Two codes of which each could be the other's second half: left to the
    // one-character loop.
    const uint32_t doubtful = good & (good >> 2);
    const uint32_t pairs = starts & leads & ~fours & ~halves;

    const __m512i b = _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, bytes);
    const __m512i n1 = _mm512_maskz_cvtepu8_epi16(0xFFFFFFFF, nexts);
    const __m512i pairUnits =
        Unpack(_mm512_mask_i32gather_epi32(
                   _mm512_setzero_si512(), Used(pairs),
                   Pack(_mm512_or_si512(_mm512_slli_epi16(b, 8), n1), pairs), t.twoBytes, 2),
               pairs);
    const uint32_t undefined = _mm512_mask_cmpeq_epi16_mask(pairs, pairUnits, Words(0xFFFF));

    __m512i units = _mm512_mask_mov_epi16(b, pairs, pairUnits);
    uint32_t notWhole = 0, lowLanes = 0;
    if (good != 0) {
      // Four-byte codes (at most eight): the first code point of the block
      // of their first two bytes, plus the place of their last two in it.
      const __m512i block = _mm512_add_epi16(
          _mm512_mullo_epi16(_mm512_sub_epi16(b, Words(t.low[0])), Words(t.width[1])),
          _mm512_sub_epi16(n1, Words(t.low[1])));
      const __m512i i2 = Pack(_mm512_sub_epi16(b, Words(t.low[2])), halves);
      const __m512i i3 = Pack(_mm512_sub_epi16(n1, Words(t.low[3])), halves);
      const __mmask16 used = Used(good);
      const __m512i blocks = Pack(block, good);
      // Each block's first code point and whether it is whole, in one read.
      const __m512i entries = _mm512_mask_i32gather_epi64(
          _mm512_setzero_si512(), static_cast<__mmask8>(used),
          _mm512_maskz_extracti64x4_epi64(0xFF, blocks, 0), t.blocks, 8);
      const __m512i first = _mm512_maskz_inserti64x4(0xFF, _mm512_setzero_si512(),
                                                     _mm512_maskz_cvtepi64_epi32(0xFF, entries), 0);
      const __m512i whole = _mm512_maskz_inserti64x4(
          0xFF, _mm512_setzero_si512(),
          _mm512_maskz_cvtepi64_epi32(0xFF, _mm512_maskz_srli_epi64(0xFF, entries, 32)), 0);
      __m512i code = _mm512_add_epi32(
          first, _mm512_add_epi32(
                     _mm512_mullo_epi32(i2, _mm512_set1_epi32(static_cast<int>(t.width[3]))), i3));
      __mmask16 notWhole16 = _mm512_mask_cmpeq_epi32_mask(used, whole, _mm512_setzero_si512());
      if (notWhole16 != 0) { // their stripes of ten, where they have one
        const __m512i none = _mm512_set1_epi32(-1);
        const __m512i stripe = _mm512_mask_i32gather_epi32(none, notWhole16, blocks, t.stripeOf, 4);
        const __mmask16 striped = _mm512_mask_cmpneq_epi32_mask(notWhole16, stripe, none);
        const __m512i start =
            _mm512_mask_i32gather_epi32(none, striped, _mm512_add_epi32(stripe, i2), t.stripes, 4);
        const __mmask16 found = _mm512_mask_cmpneq_epi32_mask(striped, start, none);
        code = _mm512_mask_add_epi32(code, found, start, i3);
        notWhole16 &= static_cast<__mmask16>(~found);
      }
      notWhole = _pdep_u32(notWhole16, good);
      const __mmask16 supplementary =
          _mm512_mask_cmpgt_epu32_mask(used, code, _mm512_set1_epi32(0xFFFF));
      const __m512i high = _mm512_mask_blend_epi32(
          supplementary, code,
          _mm512_add_epi32(_mm512_maskz_srli_epi32(
                               0xFFFF, _mm512_sub_epi32(code, _mm512_set1_epi32(0x10000)), 10),
                           _mm512_set1_epi32(0xD800)));
      const __m512i low = _mm512_or_si512(_mm512_and_si512(code, _mm512_set1_epi32(0x3FF)),
                                          _mm512_set1_epi32(0xDC00));
      lowLanes = _pdep_u32(supplementary, good) << 2;
      units = _mm512_mask_mov_epi16(units, good, Unpack(high, good));
      units = _mm512_mask_mov_epi16(units, halves, Unpack(low, halves));
    }

    // Where the block ends follows from its bytes alone, so that the next
    // block need not wait for the gathers; a code whose value stops it is
    // rare and takes a branch.
    const uint32_t stops = starts & ((fours & ~good & ~halves) | doubtful);
    uint32_t taken = starts;
    int length = 32 + static_cast<int>(seconds >> 32);
    if (stops != 0) {
      taken &= (stops & (0u - stops)) - 1;
      length = __builtin_ctz(stops);
    }
    // A four-byte code that the block's end cuts begins the next block.
    const uint32_t cut = fours & ~halves & 0xC0000000u;
    bool last = stops != 0 && (stops & (0u - stops) & cut) == 0;
    const uint32_t unknown = taken & (notWhole | undefined);
    if (__builtin_expect(unknown != 0, 0)) {
      taken &= (unknown & (0u - unknown)) - 1;
      length = __builtin_ctz(unknown);
      last = true;
    }
    const uint32_t keep = taken & ~(halves & ~lowLanes);
    const __m512i packed = _mm512_maskz_compress_epi16(keep, units);
    const int count = __builtin_popcount(keep);
    _mm512_mask_storeu_epi16(o, static_cast<__mmask32>((uint64_t{1} << count) - 1), packed);
    o += count;
    n += static_cast<std::size_t>(__builtin_popcount(taken & ~halves));
    if (taken != 0) inRun = ((halves >> (31 - __builtin_clz(taken))) & 1u) != 0;
    p += length;
    if (last) break;
  }
  out = o;
  values = n;
  return p;
}
#endif

} // namespace

void SetMixedBlockWideDecoding(bool allowed) {
  wideAllowed.store(allowed, std::memory_order_relaxed);
}

bool MixedBlockWideDecoding() {
#if defined(QD_MIXED_WIDE_BLOCKS)
  return CpuHasAvx512Vbmi2() && wideAllowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

const unsigned char* WideBlocks(const unsigned char* p, const unsigned char* limit,
                                const WideTables& tables, unsigned short*& out, std::size_t& values,
                                bool& inRun) {
#if defined(QD_MIXED_WIDE_BLOCKS)
  return Blocks(p, limit, tables, out, values, inRun);
#else
  (void)limit, (void)tables, (void)out, (void)values, (void)inRun;
  return p;
#endif
}

} // namespace qd::unicode::internal
