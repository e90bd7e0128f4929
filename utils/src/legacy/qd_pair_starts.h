// Where the characters of a block of 16 bytes start, for the decoders of
// encodings whose characters are one byte or a pair. Decoding one character
// after another makes the position of each wait for the bytes of the one
// before it; working out all the starts of a block from masks lets the
// decoder read the block's characters without that wait.
#ifndef QD_LEGACY_PAIR_STARTS_H
#define QD_LEGACY_PAIR_STARTS_H

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#define QD_LEGACY_PAIR_BLOCKS 1
#endif

namespace qd_legacy {

// `pairs` has bit j set when the byte at position j would begin a pair if a
// character started there; position 0 starts a character. Returns the bits
// of the positions that are second bytes of pairs (bit 16 too, when the
// block's last byte begins a pair); every other position starts a
// character.
//
// A position after one that begins no pair always starts a character, so
// each run of set bits begins with a start and then alternates: the second
// bytes lie at an odd distance from the run's first bit, or just after the
// run when its length is odd. Adding a run's first bit clears the run,
// which picks out the runs that begin at even positions.
inline uint32_t SecondBytes(uint32_t pairs) {
  constexpr uint32_t kEven = 0x55555555u, kOdd = ~kEven;
  const uint32_t firsts = pairs & ~(pairs << 1);
  const uint32_t evenRuns = pairs & ~(pairs + (firsts & kEven));
  const uint32_t oddRuns = pairs & ~evenRuns;
  return ((evenRuns << 1) & kOdd) | ((oddRuns << 1) & kEven);
}

// The characters a block decodes itself when the bytes in `stops` (codes
// longer than a pair) are left to the one-character step: the starts before
// the first stop that is a start, and the bytes the block takes (up to that
// stop, else 16, or 17 when the last byte begins a pair).
struct BlockStarts {
  uint32_t starts;
  int taken;
};
inline BlockStarts StartsBeforeStop(uint32_t seconds, uint32_t stops) {
  BlockStarts b{~seconds & 0xFFFF, 16 + static_cast<int>(seconds >> 16)};
  const uint32_t stop = stops & b.starts;
  if (stop != 0) {
    b.starts &= (stop & (0u - stop)) - 1;
    b.taken = __builtin_ctz(stop);
  }
  return b;
}

#if defined(QD_LEGACY_PAIR_BLOCKS)
// One bit per byte: whether each byte of v lies in lo..hi.
inline uint32_t BytesIn(__m128i v, unsigned lo, unsigned hi) {
  // Signed comparisons of b - 128 (b with its top bit flipped).
  const __m128i s = _mm_xor_si128(v, _mm_set1_epi8(static_cast<char>(0x80)));
  const int low = static_cast<int>(lo) - 128, high = static_cast<int>(hi) - 128;
  __m128i in = _mm_set1_epi8(-1);
  if (low > -128)
    in = _mm_and_si128(in, _mm_cmpgt_epi8(s, _mm_set1_epi8(static_cast<char>(low - 1))));
  if (high < 127)
    in = _mm_and_si128(in, _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(high + 1)), s));
  return static_cast<uint32_t>(_mm_movemask_epi8(in));
}

inline __m128i Load16(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

} // namespace qd_legacy

#endif
