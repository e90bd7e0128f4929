// Clean UTF-16 into UTF-8 eight units at a time, where the processor has
// the byte shuffle of SSSE3 (chosen once, at run time).
//
// Each block of eight units is looked at once. A block with a surrogate in
// it goes to the scalar step. A block of ASCII is packed into eight bytes. A
// block below U+0800 gives one or two bytes per unit, any other block one to
// three bytes per unit, taken in two halves of four. In those two cases
// every unit's bytes are first built in a lane of their own (16 or 32 bits),
// then one shuffle chosen by the lanes' lengths closes the gaps between
// them, and the output moves on by the sum of the lengths. Stores are 16
// bytes wide, so a block is taken only while 32 bytes of room remain.
#include "utf/utf16_to_utf8_run.h"

#include "core/unicode_cpu_features.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QD_UTF16_TO_UTF8_VECTOR 1
#endif

namespace qd::unicode::internal {

#ifdef QD_UTF16_TO_UTF8_VECTOR
namespace {

struct ShuffleTable {
  alignas(16) unsigned char pattern[256][16];
  unsigned char length[256];
};

// Blocks below U+0800, by the set of ASCII units (bit i for unit i): an
// ASCII unit keeps byte 2i of its lane, any other both 2i and 2i + 1.
ShuffleTable MakeTwoByteTable() {
  ShuffleTable t{};
  for (int m = 0; m < 256; ++m) {
    int n = 0;
    for (int i = 0; i < 8; ++i) {
      t.pattern[m][n++] = static_cast<unsigned char>(2 * i);
      if ((m >> i & 1) == 0) t.pattern[m][n++] = static_cast<unsigned char>(2 * i + 1);
    }
    t.length[m] = static_cast<unsigned char>(n);
    for (; n < 16; ++n) t.pattern[m][n] = 0x80; // a zero byte, overwritten later
  }
  return t;
}

// Halves of four units, by bit i when unit i takes two bytes or more and
// bit 4 + i when it takes three: unit i keeps bytes 4i to 4i + length - 1.
ShuffleTable MakeThreeByteTable() {
  ShuffleTable t{};
  for (int m = 0; m < 256; ++m) {
    int n = 0;
    for (int i = 0; i < 4; ++i) {
      int length = 1 + (m >> i & 1) + (m >> (4 + i) & 1);
      for (int k = 0; k < length; ++k) t.pattern[m][n++] = static_cast<unsigned char>(4 * i + k);
    }
    t.length[m] = static_cast<unsigned char>(n);
    for (; n < 16; ++n) t.pattern[m][n] = 0x80;
  }
  return t;
}

const ShuffleTable& TwoByteTable() {
  static const ShuffleTable table = MakeTwoByteTable();
  return table;
}

const ShuffleTable& ThreeByteTable() {
  static const ShuffleTable table = MakeThreeByteTable();
  return table;
}

__attribute__((target("ssse3"))) inline __m128i select(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

__attribute__((target("ssse3"))) void encode_blocks(const unsigned short*& input,
                                                    const unsigned short* inEnd, char*& output,
                                                    const char* outEnd) {
  const ShuffleTable& two = TwoByteTable();
  const ShuffleTable& three = ThreeByteTable();
  const unsigned short* in = input;
  char* out = output;
  const __m128i zero = _mm_setzero_si128();
  const __m128i top5 = _mm_set1_epi16(static_cast<short>(0xF800));
  const __m128i surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
  const __m128i top9 = _mm_set1_epi16(static_cast<short>(0xFF80));
  while (inEnd - in >= 8 && outEnd - out >= 32) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, top5), surrogate)) != 0) {
      const unsigned short* block = in + 8;
      EncodeUTF16Units(in, block, inEnd, out);
      if (in < block) break; // in front of an unpaired surrogate
      continue;
    }
    __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, top9), zero);
    int asciiBits = _mm_movemask_epi8(_mm_packs_epi16(ascii, zero));
    if (asciiBits == 0xFF) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(v, v));
      in += 8;
      out += 8;
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, top5), zero)) == 0xFFFF) {
      __m128i lead = _mm_or_si128(_mm_srli_epi16(v, 6), _mm_set1_epi16(0xC0));
      __m128i trail = _mm_or_si128(_mm_and_si128(v, _mm_set1_epi16(0x3F)), _mm_set1_epi16(0x80));
      __m128i lanes = select(ascii, v, _mm_or_si128(lead, _mm_slli_epi16(trail, 8)));
      __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(two.pattern[asciiBits]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lanes, pattern));
      out += two.length[asciiBits];
      in += 8;
      continue;
    }
    const __m128i six = _mm_set1_epi32(0x3F);
    const __m128i mark = _mm_set1_epi32(0x80);
    for (int half = 0; half < 2; ++half) {
      __m128i u = half == 0 ? _mm_unpacklo_epi16(v, zero) : _mm_unpackhi_epi16(v, zero);
      __m128i two_or_more = _mm_cmpgt_epi32(u, _mm_set1_epi32(0x7F));
      __m128i three_bytes = _mm_cmpgt_epi32(u, _mm_set1_epi32(0x7FF));
      __m128i last = _mm_or_si128(_mm_and_si128(u, six), mark);
      __m128i middle = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(u, 6), six), mark);
      __m128i form3 =
          _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 12), _mm_set1_epi32(0xE0)),
                       _mm_or_si128(_mm_slli_epi32(middle, 8), _mm_slli_epi32(last, 16)));
      __m128i form2 = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(u, 6), _mm_set1_epi32(0xC0)),
                                   _mm_slli_epi32(last, 8));
      __m128i lanes = select(three_bytes, form3, select(two_or_more, form2, u));
      int index = _mm_movemask_ps(_mm_castsi128_ps(two_or_more)) |
                  _mm_movemask_ps(_mm_castsi128_ps(three_bytes)) << 4;
      __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(three.pattern[index]));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(lanes, pattern));
      out += three.length[index];
    }
    in += 8;
  }
  input = in;
  output = out;
}

} // namespace
#endif

bool EncodeCleanUTF16Vector(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                            const char* outEnd) {
#ifdef QD_UTF16_TO_UTF8_VECTOR
  if (!CpuHasSsse3()) return false;
  encode_blocks(in, inEnd, out, outEnd);
  EncodeCleanUTF16Scalar(in, inEnd, out, outEnd); // the last units, or nothing after a stop
  return true;
#else
  (void)in, (void)inEnd, (void)out, (void)outEnd;
  return false;
#endif
}

void EncodeCleanUTF16(const unsigned short*& in, const unsigned short* inEnd, char*& out,
                      const char* outEnd) {
  for (;;) {
    const unsigned short* before = in;
    if (!EncodeCleanUTF16Vector(in, inEnd, out, outEnd))
      EncodeCleanUTF16Scalar(in, inEnd, out, outEnd);
    if (in == before || in == inEnd) return;
  }
}

} // namespace qd::unicode::internal
