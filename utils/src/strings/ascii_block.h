// Block tests and copies for runs of ASCII, the common case in mixed text.
// Internal. Uses SSE2 where the compiler targets it, else 8-byte words.
#ifndef QD_UTILS_STRINGS_ASCII_BLOCK_H
#define QD_UTILS_STRINGS_ASCII_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QD_UTF_HAVE_SSE2 1
#endif

namespace qd_utf {

// Number of units handled by one block step.
constexpr std::ptrdiff_t kAsciiBlock = 16;

// When the 16 bytes at `s` are all ASCII, widens them into 16 units at `t`
// and returns true; otherwise writes nothing and returns false.
inline bool WidenAsciiBlock(const unsigned char* s, unsigned short* t) {
#ifdef QD_UTF_HAVE_SSE2
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  if (_mm_movemask_epi8(bytes) != 0) return false;
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_unpacklo_epi8(bytes, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t + 8), _mm_unpackhi_epi8(bytes, zero));
  return true;
#else
  uint64_t a, b;
  std::memcpy(&a, s, 8);
  std::memcpy(&b, s + 8, 8);
  if ((a | b) & 0x8080808080808080ull) return false;
  for (int i = 0; i < 16; ++i) t[i] = s[i];
  return true;
#endif
}

// When the 16 units at `s` are all below 80 hex, narrows them into 16 bytes
// at `t` and returns true; otherwise writes nothing and returns false.
inline bool NarrowAsciiBlock(const unsigned short* s, unsigned char* t) {
#ifdef QD_UTF_HAVE_SSE2
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 8));
  const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF80));
  const __m128i masked = _mm_and_si128(_mm_or_si128(a, b), high);
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(masked, _mm_setzero_si128())) != 0xFFFF) return false;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_packus_epi16(a, b));
  return true;
#else
  uint64_t w[4];
  std::memcpy(w, s, 32);
  if ((w[0] | w[1] | w[2] | w[3]) & 0xFF80FF80FF80FF80ull) return false;
  for (int i = 0; i < 16; ++i) t[i] = static_cast<unsigned char>(s[i]);
  return true;
#endif
}

}  // namespace qd_utf

#endif
