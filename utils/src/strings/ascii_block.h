// Block copies for runs of ASCII, the common case in mixed text. Internal.
//
// Each call looks at 16 units at once and copies the ASCII prefix among them:
// it may store all 16 converted units, so the caller must have room for 16,
// but only the returned number of them are meaningful and the caller advances
// by that number; whatever lies beyond is overwritten by what follows. One
// call thus handles a whole run of up to 16 ASCII units, or a single space
// between words of another script, without a guess that can fail. Uses SSE2
// where the compiler targets it, else a plain loop.
#ifndef QD_UTILS_STRINGS_ASCII_BLOCK_H
#define QD_UTILS_STRINGS_ASCII_BLOCK_H

#include <cstddef>

#if (defined(__SSE2__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define QD_UTF_HAVE_SSE2 1
#endif

namespace qd_utf {

// Number of units examined by one block step.
constexpr std::ptrdiff_t kAsciiBlock = 16;

// Widens the ASCII prefix of the 16 bytes at s into units at t; returns its
// length (0 to 16).
inline std::ptrdiff_t WidenAsciiPrefix(const unsigned char* s, unsigned short* t) {
#ifdef QD_UTF_HAVE_SSE2
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t + 8), _mm_unpackhi_epi8(bytes, zero));
  const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes)); // bit per non-ASCII byte
  return high ? __builtin_ctz(high) : kAsciiBlock;
#else
  std::ptrdiff_t n = 0;
  while (n < kAsciiBlock && s[n] < 0x80) {
    t[n] = s[n];
    ++n;
  }
  return n;
#endif
}

// Narrows the prefix of units below 80 hex among the 16 units at s into
// bytes at t; returns its length (0 to 16).
inline std::ptrdiff_t NarrowAsciiPrefix(const unsigned short* s, unsigned char* t) {
#ifdef QD_UTF_HAVE_SSE2
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_packus_epi16(a, b));
  // Units with a bit set above the low seven are not ASCII: 0xFF80 & unit
  // is non-zero. Mark them in the sign bit of a byte each and collect.
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  const __m128i asciiA = _mm_cmpeq_epi16(_mm_and_si128(a, high), zero);
  const __m128i asciiB = _mm_cmpeq_epi16(_mm_and_si128(b, high), zero);
  const unsigned ascii = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(asciiA, asciiB)));
  const unsigned other = ~ascii & 0xFFFFu;
  return other ? __builtin_ctz(other) : kAsciiBlock;
#else
  std::ptrdiff_t n = 0;
  while (n < kAsciiBlock && s[n] < 0x80) {
    t[n] = static_cast<unsigned char>(s[n]);
    ++n;
  }
  return n;
#endif
}

} // namespace qd_utf

#endif
