// Block steps of the UTF-8 decoder; see utf8_blocks.h.
//
// Two-byte sequences: 16 bytes read as eight 16-bit lanes hold eight
// candidate sequences, lead byte low, continuation byte high. A lane is
// legal when its lead is C2..DF (110xxxxx, not the overlong C0/C1) and its
// continuation 10xxxxxx; its unit is the lead's five bits then the
// continuation's six.
//
// Three-byte sequences: one shuffle puts each of the five sequences' lead and
// first continuation into a 16-bit lane (lead high), another its last
// continuation; a lane is legal when its bytes are 1110xxxx 10xxxxxx
// 10xxxxxx and its value is neither overlong (below 800) nor a surrogate
// (D800..DFFF). The three lanes after the fifth are never legal.
//
// In both, the legal lanes' byte mask is inverted and its lowest set bit
// gives the prefix length.
#include "strings/utf8_blocks.h"

#include <atomic>

#if (defined(__SSE2__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define QD_UTF8_BLOCKS_SSE2 1
#endif
#if defined(QD_UTF8_BLOCKS_SSE2) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#define QD_UTF8_BLOCKS_SSSE3 1
#endif

namespace qd_utf {

namespace {

std::atomic<bool> allowed{true};

}  // namespace

bool Utf8BlocksAllowed() { return allowed.load(std::memory_order_relaxed); }

void SetUtf8BlocksAllowed(bool a) { allowed.store(a, std::memory_order_relaxed); }

bool ThreeByteBlocksAvailable() {
#ifdef QD_UTF8_BLOCKS_SSSE3
  static const bool has = __builtin_cpu_supports("ssse3");
  return has;
#else
  return false;
#endif
}

std::ptrdiff_t WidenTwoBytePrefix(const unsigned char* s, unsigned short* t) {
#ifdef QD_UTF8_BLOCKS_SSE2
  const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i shape = _mm_cmpeq_epi16(_mm_and_si128(in, _mm_set1_epi16(static_cast<short>(0xC0E0))),
                                        _mm_set1_epi16(static_cast<short>(0x80C0)));
  const __m128i overlong = _mm_cmpeq_epi16(_mm_and_si128(in, _mm_set1_epi16(0x1E)), _mm_setzero_si128());
  const __m128i units = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(in, _mm_set1_epi16(0x1F)), 6),
                                     _mm_and_si128(_mm_srli_epi16(in, 8), _mm_set1_epi16(0x3F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), units);
  const unsigned legal = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(overlong, shape)));
  return __builtin_ctz(~legal | 0x10000u) / 2;
#else
  std::ptrdiff_t n = 0;
  while (n < 8 && s[2 * n] >= 0xC2 && s[2 * n] < 0xE0 && (s[2 * n + 1] & 0xC0) == 0x80) {
    t[n] = static_cast<unsigned short>(((s[2 * n] & 0x1F) << 6) | (s[2 * n + 1] & 0x3F));
    ++n;
  }
  return n;
#endif
}

void WidenTwoByteRun(const unsigned char*& s, unsigned short*& t, const unsigned char* limit) {
  while (s < limit) {
    const std::ptrdiff_t n = WidenTwoBytePrefix(s, t);
    s += 2 * n;
    t += n;
    if (n < 8) return;
  }
}

#ifdef QD_UTF8_BLOCKS_SSSE3
__attribute__((target("ssse3"))) std::ptrdiff_t WidenThreeBytePrefix(const unsigned char* s,
                                                                     unsigned short* t) {
  const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  // Lane i: (lead << 8) | first continuation, and the last continuation.
  const __m128i head = _mm_shuffle_epi8(in, _mm_setr_epi8(1, 0, 4, 3, 7, 6, 10, 9, 13, 12, -1, -1, -1, -1, -1, -1));
  const __m128i tail = _mm_shuffle_epi8(in, _mm_setr_epi8(2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1));
  const __m128i units = _mm_or_si128(
      _mm_or_si128(_mm_slli_epi16(_mm_and_si128(head, _mm_set1_epi16(0x0F00)), 4),
                   _mm_slli_epi16(_mm_and_si128(head, _mm_set1_epi16(0x3F)), 6)),
      _mm_and_si128(tail, _mm_set1_epi16(0x3F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), units);
  const __m128i shape =
      _mm_and_si128(_mm_cmpeq_epi16(_mm_and_si128(head, _mm_set1_epi16(static_cast<short>(0xF0C0))),
                                    _mm_set1_epi16(static_cast<short>(0xE080))),
                    _mm_cmpeq_epi16(_mm_and_si128(tail, _mm_set1_epi16(0xC0)), _mm_set1_epi16(0x80)));
  const __m128i top = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800)));
  const __m128i bad = _mm_or_si128(_mm_cmpeq_epi16(top, _mm_setzero_si128()),
                                   _mm_cmpeq_epi16(top, _mm_set1_epi16(static_cast<short>(0xD800))));
  const unsigned legal = static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(bad, shape)));
  return __builtin_ctz(~legal | 0x400u) / 2;
}

__attribute__((target("ssse3"))) void WidenThreeByteRun(const unsigned char*& s, unsigned short*& t,
                                                        const unsigned char* limit) {
  while (s < limit) {
    const std::ptrdiff_t n = WidenThreeBytePrefix(s, t);
    s += 3 * n;
    t += n;
    if (n < 5) return;
  }
}
#else
std::ptrdiff_t WidenThreeBytePrefix(const unsigned char*, unsigned short*) { return 0; }
void WidenThreeByteRun(const unsigned char*&, unsigned short*&, const unsigned char*) {}
#endif

}  // namespace qd_utf
