/*
 * Decodes single-byte text through a table of 256 units into 16-bit or 32-bit output, and returns
 * the index of the first byte that maps to 0xFFFD, or n if there is none. DecodeBytes takes the
 * AVX-512 path when the processor has it and the scalar one otherwise. When testing for 0xFFFD,
 * both decode a block in full, gather one flag for it, and search the output only if the flag is
 * set. Output beyond the returned index may thus already be written, and `o` needs room for n
 * units.
 */
#include "tables/sbcs_block_decode.h"

#include <cstdint>
#include <cstring>

#include "core/unicode_cpu_features.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QD_SBCS_VECTOR_DECODE 1
#endif

namespace qd::unicode::internal::sbcs {
namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
// Storing a word puts its lowest lane first in memory, which matches the text order only on
// little-endian machines.
#define QD_SBCS_WORD_DECODE 1
#endif

// Whether a 16-bit (32-bit) lane of `v` is zero; exact as a yes or no.
inline std::uint64_t ZeroLane16(std::uint64_t v) {
  // Subtracting 1 sets the top bit of a zero lane, and `& ~v` drops lanes whose top bit was set
  // before. A borrow can also mark the lane above a zero one, for instance 0x0001 above 0x0000, so
  // the result tells whether a zero exists but not reliably where.
  return (v - 0x0001000100010001ull) & ~v & 0x8000800080008000ull;
}
inline std::uint64_t ZeroLane32(std::uint64_t v) {
  return (v - 0x0000000100000001ull) & ~v & 0x8000000080000000ull;
}

// Writes table[p[i]] to o[i] for i < n and answers whether any was 0xFFFD.
// With `check` false the table has no 0xFFFD and nothing is tested.
template <bool check>
inline bool DecodeBlockScalar(const unsigned char* p, std::size_t n, const unsigned short* table,
                              unsigned short* o) {
  std::size_t i = 0;
  std::uint64_t undefined = 0;
#ifdef QD_SBCS_WORD_DECODE
  const std::uint64_t kPattern = 0xFFFDFFFDFFFDFFFDull;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    // memcpy allows the input to start at any address.
    std::memcpy(&w, p + i, 8);
    std::uint64_t a = std::uint64_t{table[w & 0xFF]} | std::uint64_t{table[w >> 8 & 0xFF]} << 16 |
                      std::uint64_t{table[w >> 16 & 0xFF]} << 32 |
                      std::uint64_t{table[w >> 24 & 0xFF]} << 48;
    std::uint64_t b =
        std::uint64_t{table[w >> 32 & 0xFF]} | std::uint64_t{table[w >> 40 & 0xFF]} << 16 |
        std::uint64_t{table[w >> 48 & 0xFF]} << 32 | std::uint64_t{table[w >> 56]} << 48;
    std::memcpy(o + i, &a, 8);
    std::memcpy(o + i + 4, &b, 8);
    // The XOR turns a unit of 0xFFFD into a zero lane and leaves other units nonzero.
    if (check) undefined |= ZeroLane16(a ^ kPattern) | ZeroLane16(b ^ kPattern);
  }
#endif
  for (; i < n; ++i) {
    unsigned short c = table[p[i]];
    if (check) undefined |= c == 0xFFFD;
    o[i] = c;
  }
  return undefined != 0;
}

template <bool check>
inline bool DecodeBlockScalar(const unsigned char* p, std::size_t n, const unsigned short* table,
                              unsigned int* o) {
  std::size_t i = 0;
  std::uint64_t undefined = 0;
#ifdef QD_SBCS_WORD_DECODE
  const std::uint64_t kPattern = 0x0000FFFD0000FFFDull;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    std::uint64_t lanes[4];
    // Each lane pair takes two bytes of the word: k = 1 reads bits 16 to 23 and 24 to 31, which
    // are p[i + 2] and p[i + 3].
    for (int k = 0; k < 4; ++k)
      lanes[k] = std::uint64_t{table[w >> 16 * k & 0xFF]} |
                 std::uint64_t{table[w >> (16 * k + 8) & 0xFF]} << 32;
    std::memcpy(o + i, lanes, sizeof lanes);
    if (check)
      for (std::uint64_t lane : lanes) undefined |= ZeroLane32(lane ^ kPattern);
  }
#endif
  // Handles the last n % 8 bytes, or the whole input where the word loop is not compiled in.
  for (; i < n; ++i) {
    unsigned short c = table[p[i]];
    if (check) undefined |= c == 0xFFFD;
    o[i] = c;
  }
  return undefined != 0;
}

// Bounds the work repeated when a block has to be searched. As a multiple of 32 and of 8, it
// leaves no single-byte remainder in a full block.
const std::size_t kBlock = 256;

template <class Out>
std::size_t FirstUndefined(const Out* o, std::size_t n) {
  // Searches the decoded output, not the input, so the block must be written first.
  std::size_t i = 0;
  while (i < n && o[i] != 0xFFFD) ++i;
  return i;
}

template <class Out>
std::size_t Scalar(const unsigned char* p, std::size_t n, const unsigned short* table, bool check,
                   Out* o) {
  if (!check) {
    DecodeBlockScalar<false>(p, n, table, o);
    return n;
  }
  // The last block may be shorter. The search result is relative to the block, hence the addition
  // of `done`.
  for (std::size_t done = 0; done < n; done += kBlock) {
    std::size_t m = n - done < kBlock ? n - done : kBlock;
    if (DecodeBlockScalar<true>(p + done, m, table, o + done))
      return done + FirstUndefined(o + done, m);
  }
  return n;
}

#ifdef QD_SBCS_VECTOR_DECODE
// Compiles single functions for AVX-512 while the rest of the file keeps the build's own target.
// They may run only after CpuHasAvx512Bw has said yes.
#define QD_AVX512 __attribute__((target("avx512f,avx512bw")))

// The table in eight registers of 32 units; a lookup permutes two pairs of
// them by the index's low six bits and picks by bits 6 and 7.
struct VectorTable {
  __m512i t[8];
};

QD_AVX512 inline __m512i Lookup(const VectorTable& v, __m512i idx) {
  const __m512i bit6 = _mm512_set1_epi16(0x40), bit7 = _mm512_set1_epi16(0x80);
  // For byte 0xC5 the low six bits are 5, so each pair yields its entry 5. Bits 6 and 7 are both
  // set and pick r3, whose entry 5 is table[192 + 5], that is table[0xC5].
  __m512i r0 = _mm512_permutex2var_epi16(v.t[0], idx, v.t[1]);
  __m512i r1 = _mm512_permutex2var_epi16(v.t[2], idx, v.t[3]);
  __m512i r2 = _mm512_permutex2var_epi16(v.t[4], idx, v.t[5]);
  __m512i r3 = _mm512_permutex2var_epi16(v.t[6], idx, v.t[7]);
  __mmask32 m6 = _mm512_test_epi16_mask(idx, bit6), m7 = _mm512_test_epi16_mask(idx, bit7);
  return _mm512_mask_blend_epi16(m7, _mm512_mask_blend_epi16(m6, r0, r1),
                                 _mm512_mask_blend_epi16(m6, r2, r3));
}

QD_AVX512 inline void Store(unsigned short* o, __m512i r) { _mm512_storeu_si512(o, r); }
// The masked forms with all lanes set keep GCC 12 from warning about its
// own undefined-vector placeholders.
QD_AVX512 inline void Store(unsigned int* o, __m512i r) {
  // Thirty-two 16-bit units widen to two registers: the lower sixteen go to o, the upper sixteen
  // to o + 16.
  _mm512_storeu_si512(
      o, _mm512_maskz_cvtepu16_epi32(0xFFFF, _mm512_maskz_extracti64x4_epi64(0xFF, r, 0)));
  _mm512_storeu_si512(
      o + 16, _mm512_maskz_cvtepu16_epi32(0xFFFF, _mm512_maskz_extracti64x4_epi64(0xFF, r, 1)));
}

template <class Out>
QD_AVX512 std::size_t Vector(const unsigned char* p, std::size_t n, const unsigned short* table,
                             Out* o) {
  VectorTable v;
  // Reads all 256 units whatever n is, so the table must be complete, though it need not be
  // aligned.
  for (int k = 0; k < 8; ++k) v.t[k] = _mm512_loadu_si512(table + 32 * k);
  const __m512i pattern = _mm512_set1_epi16(static_cast<short>(0xFFFD));
  std::size_t done = 0;
  while (done < n) {
    std::size_t m = n - done < kBlock ? n - done : kBlock;
    const unsigned char* q = p + done;
    Out* w = o + done;
    __mmask32 undefined = 0;
    std::size_t i = 0;
    for (; i + 32 <= m; i += 32) {
      __m512i idx = _mm512_maskz_cvtepu8_epi16(
          0xFFFFFFFF, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + i)));
      __m512i r = Lookup(v, idx);
      Store(w + i, r);
      undefined |= _mm512_cmpeq_epi16_mask(r, pattern);
    }
    bool any = undefined != 0;
    // Fewer than 32 bytes are left here, and only in a final short block; they go through the
    // plain table.
    for (; i < m; ++i) {
      unsigned short c = table[q[i]];
      any |= c == 0xFFFD;
      w[i] = c;
    }
    if (any) return done + FirstUndefined(w, m);
    done += m;
  }
  return n;
}
#endif

template <class Out>
bool TryVector(const unsigned char* p, std::size_t n, const unsigned short* table, Out* o,
               std::size_t& undefinedAt) {
#ifdef QD_SBCS_VECTOR_DECODE
  // On false neither the output nor undefinedAt has been written, so the caller can start afresh
  // with the scalar path.
  if (!CpuHasAvx512Bw()) return false;
  undefinedAt = Vector(p, n, table, o);
  return true;
#else
  (void)p, (void)n, (void)table, (void)o, (void)undefinedAt;
  return false;
#endif
}

template <class Out>
std::size_t Decode(const unsigned char* p, std::size_t n, const unsigned short* table, bool check,
                   Out* o) {
  std::size_t undefinedAt;
  // The vector path takes no `check` and tests every unit. The two paths agree only if callers
  // pass false solely for tables without 0xFFFD.
  if (TryVector(p, n, table, o, undefinedAt)) return undefinedAt;
  return Scalar(p, n, table, check, o);
}

} // namespace

std::size_t DecodeBytes(const unsigned char* p, std::size_t n, const unsigned short* table,
                        bool check, unsigned short* o) {
  return Decode(p, n, table, check, o);
}
std::size_t DecodeBytes(const unsigned char* p, std::size_t n, const unsigned short* table,
                        bool check, unsigned int* o) {
  return Decode(p, n, table, check, o);
}
// Takes the scalar path whatever the processor offers, with the same result rules as DecodeBytes.
std::size_t DecodeBytesScalar(const unsigned char* p, std::size_t n, const unsigned short* table,
                              bool check, unsigned short* o) {
  return Scalar(p, n, table, check, o);
}
std::size_t DecodeBytesScalar(const unsigned char* p, std::size_t n, const unsigned short* table,
                              bool check, unsigned int* o) {
  return Scalar(p, n, table, check, o);
}
// Takes the vector path or none: false means it cannot run here, not that a byte was undefined.
bool DecodeBytesVector(const unsigned char* p, std::size_t n, const unsigned short* table,
                       unsigned short* o, std::size_t& undefinedAt) {
  return TryVector(p, n, table, o, undefinedAt);
}
bool DecodeBytesVector(const unsigned char* p, std::size_t n, const unsigned short* table,
                       unsigned int* o, std::size_t& undefinedAt) {
  return TryVector(p, n, table, o, undefinedAt);
}

} // namespace qd::unicode::internal::sbcs
