// The UTF-8 detector: counts the bytes that stand out of place, carrying the
// number of trailing bytes still expected from one scan to the next.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "tables/ascii_runs.h"
#include "utf/utf8_tables.h"
#include "utf8_encoding.h"

using namespace qd::unicode::internal;

UTF8Detector::UTF8Detector(const CharEncoding& encoding) : CharEncodingDetector(encoding, 0, 0) {}

UTF8Detector::~UTF8Detector() = default;

void UTF8Detector::Scan(const char*, const char* newData, const char* end) {
  int expected = expected_; // in registers: the bytes read could alias the members
  int score = score_;
  const char* p = newData;
  while (p < end) {
    auto b = static_cast<unsigned char>(*p);
    if (expected == 0) {
      if (b < 0x80) { // bytes below 0x80 neither cost nor announce trailing bytes
        p = SkipASCII(p, end);
        continue;
      }
      if (b >= 0xE0 && b < 0xF0) {
        // Whole three-byte sequences, the form of most CJK text, cost
        // nothing: a run of them is passed over with one test each, of the
        // lead's top four bits and the top two of the two bytes after it.
        const char* run = p;
#if defined(__SSE2__)
        // Five at a time: the top bits of 15 bytes against E0 80 80 repeated.
        const __m128i kTops = _mm_setr_epi8(
            static_cast<char>(0xF0), static_cast<char>(0xC0), static_cast<char>(0xC0),
            static_cast<char>(0xF0), static_cast<char>(0xC0), static_cast<char>(0xC0),
            static_cast<char>(0xF0), static_cast<char>(0xC0), static_cast<char>(0xC0),
            static_cast<char>(0xF0), static_cast<char>(0xC0), static_cast<char>(0xC0),
            static_cast<char>(0xF0), static_cast<char>(0xC0), static_cast<char>(0xC0), 0);
        const __m128i kForm = _mm_setr_epi8(
            static_cast<char>(0xE0), static_cast<char>(0x80), static_cast<char>(0x80),
            static_cast<char>(0xE0), static_cast<char>(0x80), static_cast<char>(0x80),
            static_cast<char>(0xE0), static_cast<char>(0x80), static_cast<char>(0x80),
            static_cast<char>(0xE0), static_cast<char>(0x80), static_cast<char>(0x80),
            static_cast<char>(0xE0), static_cast<char>(0x80), static_cast<char>(0x80), 0);
        while (end - p >= 16) {
          const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
          const __m128i same = _mm_cmpeq_epi8(_mm_and_si128(block, kTops), kForm);
          if (_mm_movemask_epi8(same) != 0xFFFF) break;
          p += 15;
        }
#endif
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        while (end - p >= 4) {
          std::uint32_t word;
          std::memcpy(&word, p, 4);
          if ((word & 0xC0C0F0u) != 0x8080E0u) break;
          p += 3;
        }
#endif
        if (p == run && end - p >= 3 && IsTrailingByte(p[1]) && IsTrailingByte(p[2])) p += 3;
        if (p != run) continue;
      }
      if (IsTrailingByte(b)) --score;
      expected = kBytesFromUTF8[b];
    } else {
      // Out of place or not, the byte is not taken as a new lead byte.
      if (!IsTrailingByte(b)) --score;
      --expected;
    }
    ++p;
  }
  expected_ = expected;
  score_ = score;
}

void UTF8Detector::Finish(const char*, const char*) {
  if (expected_ > 0) --score_;
}
