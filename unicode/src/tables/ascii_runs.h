// Passing over runs of bytes below 0x80, sixteen at a time where the
// compiler targets SSE2 (every x86-64) and eight at a time otherwise, for the
// detectors whose state such a byte leaves as it is.
#ifndef QD_UNICODE_TABLES_ASCII_RUNS_H
#define QD_UNICODE_TABLES_ASCII_RUNS_H

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qd::unicode::internal {

// How many bytes of a word have their top bit set.
inline int HighBytes(std::uint64_t word) {
  return static_cast<int>((((word >> 7) & 0x0101010101010101ull) * 0x0101010101010101ull) >> 56);
}

// How many of the low 16 bits are set (without a call: the build assumes no
// population-count instruction).
inline int Bits16(unsigned m) {
  m = m - ((m >> 1) & 0x5555u);
  m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
  m = (m + (m >> 4)) & 0x0F0Fu;
  return static_cast<int>((m + (m >> 8)) & 0x1Fu);
}

// The first byte at or after p, before end, that is 0x80 or above; end when
// there is none. A block read at a time gives the length of a short run at
// once, from the position of its first high bit.
inline const char* SkipASCII(const char* p, const char* end) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    const int high = _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    if (high != 0) return p + __builtin_ctz(static_cast<unsigned>(high));
    p += 16;
  }
#endif
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t high = word & 0x8080808080808080ull;
    if (high != 0) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
      return p + __builtin_ctzll(high) / 8;
#else
      break;
#endif
    }
    p += 8;
  }
  while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
  return p;
}

// The same for the bytes 0x20 to 0x7F: stops at control codes as well,
// which hold the escapes and shifts of the modal encodings.
inline const char* SkipPrintableASCII(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i kSpaces = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    // As signed bytes, those of 0x80 and above are below 0x20 as well.
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int stops = _mm_movemask_epi8(_mm_cmplt_epi8(block, kSpaces));
    if (stops != 0) return p + __builtin_ctz(static_cast<unsigned>(stops));
    p += 16;
  }
#endif
  const std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t kSpaces64 = 0x2020202020202020ull;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if ((word & kHigh) != 0 || ((word - kSpaces64) & ~word & kHigh) != 0) break;
    p += 8;
  }
  while (p < end && static_cast<unsigned char>(*p) >= 0x20 && static_cast<unsigned char>(*p) < 0x80)
    ++p;
  return p;
}

// The same, passing over bytes of 0x80 and above as well and counting them
// in `high`: for a state where each of those costs 1 and keeps the state.
inline const char* SkipPrintableCountingHigh(const char* p, const char* end, int& high) {
#if defined(__SSE2__)
  const __m128i kSpaces = _mm_set1_epi8(0x20);
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto highs = static_cast<unsigned>(_mm_movemask_epi8(block));
    const auto controls =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, kSpaces))) & ~highs;
    if (controls != 0) { // the high bytes before the first control code
      const int at = __builtin_ctz(controls);
      high += Bits16(highs & ((1u << at) - 1));
      return p + at;
    }
    high += Bits16(highs);
    p += 16;
  }
#endif
  const std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t kSpaces64 = 0x2020202020202020ull;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    // Bit 7 of each byte: its low seven bits reach 0x20 (no borrow can
    // cross bytes, each holding at least 0x80 before the subtraction).
    std::uint64_t printable = (((word & ~kHigh) | kHigh) - kSpaces64) & kHigh;
    if (((word & kHigh) | printable) != kHigh) break; // a control code
    high += HighBytes(word);
    p += 8;
  }
  for (; p < end; ++p) {
    auto b = static_cast<unsigned char>(*p);
    if (b < 0x20) break;
    if (b >= 0x80) ++high;
  }
  return p;
}

// HZ's ASCII mode: every byte but "~" keeps the mode, and each one of 0x80
// or above costs 1. Passes over bytes up to the next "~", counting those in
// `high`; returns where the "~" stands, or end.
inline const char* SkipToTildeCountingHigh(const char* p, const char* end, int& high) {
#if defined(__SSE2__)
  const __m128i kTildes = _mm_set1_epi8(0x7E);
  while (end - p >= 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto highs = static_cast<unsigned>(_mm_movemask_epi8(block));
    const auto tildes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, kTildes)));
    if (tildes != 0) {
      const int at = __builtin_ctz(tildes);
      high += Bits16(highs & ((1u << at) - 1));
      return p + at;
    }
    high += Bits16(highs);
    p += 16;
  }
#endif
  const std::uint64_t kHigh = 0x8080808080808080ull;
  const std::uint64_t kOnes = 0x0101010101010101ull;
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    std::uint64_t x = word ^ (kOnes * 0x7E); // a zero byte where "~" stands
    if (((x - kOnes) & ~x & kHigh) != 0) break;
    high += HighBytes(word);
    p += 8;
  }
  for (; p < end; ++p) {
    auto b = static_cast<unsigned char>(*p);
    if (b == 0x7E) break;
    if (b >= 0x80) ++high;
  }
  return p;
}

} // namespace qd::unicode::internal

#endif
