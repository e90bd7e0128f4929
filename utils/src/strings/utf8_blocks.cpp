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
//
// Mixed sequences: every byte that is not a continuation byte starts a
// character, so the starts among bytes 1..12 (byte 0 starts one by the
// caller's promise) form a 12-bit pattern. A table gives, for each pattern,
// the last byte of each of the first (up to 8) whole characters of one to
// three bytes within bytes 0..11. From those positions one shuffle gathers
// each character's last byte and the one before it into a 16-bit lane
// (last low), another the byte two before; bytes that belong to the next
// character are cleared by looking at whether the bytes gathered are
// continuation bytes. Every lane is then one of: an ASCII byte; a lead
// C2..DF with a continuation; a lead E0..EF with two continuations whose
// value is neither overlong nor a surrogate. Any other lane (a lone lead, a
// stray continuation, C0/C1, a four-byte lead) ends the prefix, so no
// character after a fault is decoded.
//
// Wide three-byte sequences (AVX2): the two 128-bit halves of a register hold
// the 15 bytes at s and the 15 after, and each half is decoded and checked as
// the five sequences of the SSSE3 step above, by the same fixed shuffles; the
// halves' units are stored five apart. A run of CJK or kana text thus costs
// no table lookup and moves 30 bytes a step.
#include "strings/utf8_blocks.h"

#include <atomic>

#include "system/cpu_features.h"

#if (defined(__SSE2__) || defined(_M_X64)) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>
#define QD_UTF8_BLOCKS_SSE2 1
#endif
#if defined(QD_UTF8_BLOCKS_SSE2) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#include <immintrin.h>
#define QD_UTF8_BLOCKS_SSSE3 1
#endif

namespace qd_utf {

namespace {

std::atomic<bool> allowed{true};
std::atomic<bool> ssse3Allowed{true};
std::atomic<bool> avx2Allowed{true};

#ifdef QD_UTF8_BLOCKS_SSSE3
// For each pattern of character starts among bytes 1..12, the last byte of
// each whole character in bytes 0..11, in order; unused places hold 80 hex.
// Apart, the number of those characters and their length in bytes, so that
// a block that is all legal advances without waiting for its checks.
struct MixedEnds {
  unsigned char ends[4096][8];
  unsigned char whole[4096][2];
};

constexpr MixedEnds MakeMixedEnds() {
  MixedEnds table{};
  for (unsigned pattern = 0; pattern < 4096; ++pattern) {
    unsigned count = 0;
    unsigned start = 0;
    while (count < 8) {
      unsigned next = start + 1;
      while (next <= 12 && !(pattern >> (next - 1) & 1u)) ++next;
      if (next > 12 || next - start > 3) break;
      table.ends[pattern][count++] = static_cast<unsigned char>(next - 1);
      start = next;
    }
    table.whole[pattern][0] = static_cast<unsigned char>(count);
    table.whole[pattern][1] = static_cast<unsigned char>(start);
    for (; count < 8; ++count) table.ends[pattern][count] = 0x80;
  }
  return table;
}

constexpr MixedEnds kMixedEnds = MakeMixedEnds();
#endif

} // namespace

bool Utf8BlocksAllowed() { return allowed.load(std::memory_order_relaxed); }

void SetUtf8BlocksAllowed(bool a) { allowed.store(a, std::memory_order_relaxed); }

void SetSsse3BlocksAllowed(bool a) { ssse3Allowed.store(a, std::memory_order_relaxed); }

void SetAvx2BlocksAllowed(bool a) { avx2Allowed.store(a, std::memory_order_relaxed); }

bool ThreeByteBlocksAvailable() {
#ifdef QD_UTF8_BLOCKS_SSSE3
  return qd::utils::internal::CpuHasSsse3() && ssse3Allowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

bool Avx2BlocksAvailable() {
#ifdef QD_UTF8_BLOCKS_SSSE3
  return qd::utils::internal::CpuHasAvx2() && avx2Allowed.load(std::memory_order_relaxed) &&
         ThreeByteBlocksAvailable();
#else
  return false;
#endif
}

std::ptrdiff_t WidenTwoBytePrefix(const unsigned char* s, unsigned short* t) {
#ifdef QD_UTF8_BLOCKS_SSE2
  const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
  const __m128i shape =
      _mm_cmpeq_epi16(_mm_and_si128(in, _mm_set1_epi16(static_cast<short>(0xC0E0))),
                      _mm_set1_epi16(static_cast<short>(0x80C0)));
  const __m128i overlong =
      _mm_cmpeq_epi16(_mm_and_si128(in, _mm_set1_epi16(0x1E)), _mm_setzero_si128());
  const __m128i units = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(in, _mm_set1_epi16(0x1F)), 6),
                                     _mm_and_si128(_mm_srli_epi16(in, 8), _mm_set1_epi16(0x3F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), units);
  const unsigned legal =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(overlong, shape)));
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
  const __m128i head =
      _mm_shuffle_epi8(in, _mm_setr_epi8(1, 0, 4, 3, 7, 6, 10, 9, 13, 12, -1, -1, -1, -1, -1, -1));
  const __m128i tail = _mm_shuffle_epi8(
      in, _mm_setr_epi8(2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1));
  const __m128i units =
      _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_and_si128(head, _mm_set1_epi16(0x0F00)), 4),
                                _mm_slli_epi16(_mm_and_si128(head, _mm_set1_epi16(0x3F)), 6)),
                   _mm_and_si128(tail, _mm_set1_epi16(0x3F)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), units);
  const __m128i shape = _mm_and_si128(
      _mm_cmpeq_epi16(_mm_and_si128(head, _mm_set1_epi16(static_cast<short>(0xF0C0))),
                      _mm_set1_epi16(static_cast<short>(0xE080))),
      _mm_cmpeq_epi16(_mm_and_si128(tail, _mm_set1_epi16(0xC0)), _mm_set1_epi16(0x80)));
  const __m128i top = _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xF800)));
  const __m128i bad =
      _mm_or_si128(_mm_cmpeq_epi16(top, _mm_setzero_si128()),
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
namespace {

// Constants of every lane, as constant expressions: 16-bit lanes holding
// v, and bytes holding v.
constexpr long long Lanes16(unsigned v) {
  return static_cast<long long>(v * 0x0001000100010001ull);
}
constexpr long long Lanes8(unsigned v) { return static_cast<long long>(v * 0x0101010101010101ull); }
constexpr __m128i Splat16(unsigned v) { return __m128i{Lanes16(v), Lanes16(v)}; }
constexpr __m128i Splat8(unsigned v) { return __m128i{Lanes8(v), Lanes8(v)}; }

// The mixed step's constants. Where they are known, the compiler folds them
// into each use; in a function built for AVX2 it then makes each from an
// immediate, with three instructions, in every step. The AVX2 run reads
// them through a pointer the compiler cannot see through (Unseen), so that
// each use is a load from memory, as in the SSSE3 run.
struct MixedConstants {
  __m128i c0, one, allOnes, w00C0, w0080, wC0C0, w8080, w00FF, w007F, w0FC0, w000F, wFF80, w1E00,
      wE0C0, wC080, wF800, wD800, w00F0, w00E0;
};

constexpr MixedConstants kMixedConstants{
    Splat8(0xC0),    Splat8(1),       Splat8(0xFF),    Splat16(0x00C0), Splat16(0x0080),
    Splat16(0xC0C0), Splat16(0x8080), Splat16(0x00FF), Splat16(0x007F), Splat16(0x0FC0),
    Splat16(0x000F), Splat16(0xFF80), Splat16(0x1E00), Splat16(0xE0C0), Splat16(0xC080),
    Splat16(0xF800), Splat16(0xD800), Splat16(0x00F0), Splat16(0x00E0)};

template <class T>
inline const T& Unseen(const T& object) {
  const T* p = &object;
  __asm__("" : "+r"(p));
  return *p;
}

// The mixed step's work on the 16 bytes `in` at s: stores the units of the
// pattern's whole characters at t and returns the byte mask of the lanes
// that hold legal characters; sets `pattern`, and `starts` to the bit mask
// of the bytes that start a character.
__attribute__((target("ssse3"), always_inline)) inline unsigned MixedLegalLanes(
    __m128i in, unsigned short* t, unsigned& pattern, const MixedConstants& k, unsigned& starts) {
  // Continuation bytes 80..BF are the signed bytes below C0.
  const __m128i cont = _mm_cmplt_epi8(in, k.c0);
  starts = ~static_cast<unsigned>(_mm_movemask_epi8(cont)) & 0xFFFF;
  pattern = (starts >> 1) & 0xFFF;
  const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(kMixedEnds.ends[pattern]));
  // Positions below 0 come out as indexes with the top bit set: zero bytes.
  const __m128i before = _mm_sub_epi8(last, k.one);
  const __m128i pairIndex = _mm_unpacklo_epi8(last, before);
  const __m128i leadIndex = _mm_unpacklo_epi8(_mm_sub_epi8(before, k.one), k.allOnes);
  __m128i pair = _mm_shuffle_epi8(in, pairIndex); // last byte low, the one before high
  __m128i lead = _mm_shuffle_epi8(in, leadIndex); // the byte two before, low
  // The byte before belongs to this character only when the last byte is a
  // continuation; the byte two before only when both are.
  const __m128i lastCont = _mm_cmpeq_epi16(_mm_and_si128(pair, k.w00C0), k.w0080);
  const __m128i bothCont = _mm_cmpeq_epi16(_mm_and_si128(pair, k.wC0C0), k.w8080);
  pair = _mm_and_si128(pair, _mm_or_si128(lastCont, k.w00FF));
  lead = _mm_and_si128(lead, bothCont);
  // ASCII keeps seven bits, a continuation six; a two-byte lead's five
  // bits are its low six, since its bit 5 is clear.
  const __m128i units = _mm_or_si128(
      _mm_or_si128(_mm_and_si128(pair, k.w007F), _mm_and_si128(_mm_srli_epi16(pair, 2), k.w0FC0)),
      _mm_slli_epi16(_mm_and_si128(lead, k.w000F), 12));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), units);
  const __m128i zero = _mm_setzero_si128();
  const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(pair, k.wFF80), zero);
  const __m128i two = _mm_andnot_si128(_mm_cmpeq_epi16(_mm_and_si128(pair, k.w1E00), zero),
                                       _mm_cmpeq_epi16(_mm_and_si128(pair, k.wE0C0), k.wC080));
  const __m128i top = _mm_and_si128(units, k.wF800);
  const __m128i three = _mm_andnot_si128(
      _mm_or_si128(_mm_cmpeq_epi16(top, zero), _mm_cmpeq_epi16(top, k.wD800)),
      _mm_and_si128(bothCont, _mm_cmpeq_epi16(_mm_and_si128(lead, k.w00F0), k.w00E0)));
  const __m128i unused = _mm_cmplt_epi8(_mm_unpacklo_epi8(last, last), zero);
  const __m128i legal = _mm_andnot_si128(unused, _mm_or_si128(ascii, _mm_or_si128(two, three)));
  return static_cast<unsigned>(_mm_movemask_epi8(legal));
}

// The characters before the first illegal lane.
inline std::ptrdiff_t LegalCount(unsigned legal) { return __builtin_ctz(~legal) / 2; }

} // namespace

__attribute__((target("ssse3"))) std::ptrdiff_t WidenMixedPrefix(const unsigned char* s,
                                                                 unsigned short* t,
                                                                 std::ptrdiff_t& bytes) {
  unsigned pattern = 0, starts = 0;
  const unsigned legal = MixedLegalLanes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), t,
                                         pattern, kMixedConstants, starts);
  const std::ptrdiff_t count = LegalCount(legal);
  bytes = count ? kMixedEnds.ends[pattern][count - 1] + 1 : 0;
  return count;
}

namespace {

// One block of the mixed run, the 16 bytes `in` at s: advances both cursors
// past what it decodes and returns whether the run goes on; sets `starts`
// as above (0 for a block of ASCII).
__attribute__((target("ssse3"), always_inline)) inline bool MixedRunStep(__m128i in,
                                                                         const unsigned char*& s,
                                                                         unsigned short*& t,
                                                                         const MixedConstants& k,
                                                                         unsigned& starts) {
  starts = 0;
  if (_mm_movemask_epi8(in) == 0) {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm_unpacklo_epi8(in, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t + 8), _mm_unpackhi_epi8(in, zero));
    s += 16;
    t += 16;
    return true;
  }
  unsigned pattern = 0;
  const unsigned legal = MixedLegalLanes(in, t, pattern, k, starts);
  const unsigned char* const whole = kMixedEnds.whole[pattern];
  // Every whole character legal (the common case): the table says how far.
  const unsigned wholeLanes = (1u << (2 * whole[0])) - 1;
  if (whole[0] != 0 && (legal & wholeLanes) == wholeLanes) {
    s += whole[1];
    t += whole[0];
    return true;
  }
  const std::ptrdiff_t count = LegalCount(legal);
  if (count == 0) return false;
  s += kMixedEnds.ends[pattern][count - 1] + 1;
  t += count;
  return false;
}

// The wide three-byte step's constants, as the mixed step's above.
struct WideConstants {
  __m256i w0F00, w003F, wF0C0, wE080, w00C0, w0080, wF800, wD800;
};

constexpr WideConstants kWideConstants{
    {Lanes16(0x0F00), Lanes16(0x0F00), Lanes16(0x0F00), Lanes16(0x0F00)},
    {Lanes16(0x003F), Lanes16(0x003F), Lanes16(0x003F), Lanes16(0x003F)},
    {Lanes16(0xF0C0), Lanes16(0xF0C0), Lanes16(0xF0C0), Lanes16(0xF0C0)},
    {Lanes16(0xE080), Lanes16(0xE080), Lanes16(0xE080), Lanes16(0xE080)},
    {Lanes16(0x00C0), Lanes16(0x00C0), Lanes16(0x00C0), Lanes16(0x00C0)},
    {Lanes16(0x0080), Lanes16(0x0080), Lanes16(0x0080), Lanes16(0x0080)},
    {Lanes16(0xF800), Lanes16(0xF800), Lanes16(0xF800), Lanes16(0xF800)},
    {Lanes16(0xD800), Lanes16(0xD800), Lanes16(0xD800), Lanes16(0xD800)}};

// The wide three-byte step; see WidenThreeByteWidePrefix.
__attribute__((target("avx2"), always_inline)) inline std::ptrdiff_t ThreeByteWideStep(
    const unsigned char* s, unsigned short* t, const WideConstants& k) {
  const __m256i in = _mm256_inserti128_si256(
      _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s))),
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 15)), 1);
  // Lane i of each half: (lead << 8) | first continuation, and the last
  // continuation.
  const __m256i head = _mm256_shuffle_epi8(
      in, _mm256_setr_epi8(1, 0, 4, 3, 7, 6, 10, 9, 13, 12, -1, -1, -1, -1, -1, -1, //
                           1, 0, 4, 3, 7, 6, 10, 9, 13, 12, -1, -1, -1, -1, -1, -1));
  const __m256i tail = _mm256_shuffle_epi8(
      in, _mm256_setr_epi8(2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1, //
                           2, -1, 5, -1, 8, -1, 11, -1, 14, -1, -1, -1, -1, -1, -1, -1));
  const __m256i units =
      _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(head, k.w0F00), 4),
                                      _mm256_slli_epi16(_mm256_and_si256(head, k.w003F), 6)),
                      _mm256_and_si256(tail, k.w003F));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t), _mm256_castsi256_si128(units));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(t + 5), _mm256_extracti128_si256(units, 1));
  const __m256i shape =
      _mm256_and_si256(_mm256_cmpeq_epi16(_mm256_and_si256(head, k.wF0C0), k.wE080),
                       _mm256_cmpeq_epi16(_mm256_and_si256(tail, k.w00C0), k.w0080));
  const __m256i top = _mm256_and_si256(units, k.wF800);
  const __m256i bad = _mm256_or_si256(_mm256_cmpeq_epi16(top, _mm256_setzero_si256()),
                                      _mm256_cmpeq_epi16(top, k.wD800));
  // Byte mask of the legal lanes: the first half's five in bits 0..9, the
  // second's in bits 16..25.
  const unsigned legal =
      static_cast<unsigned>(_mm256_movemask_epi8(_mm256_andnot_si256(bad, shape)));
  if ((legal & 0x03FF03FFu) == 0x03FF03FFu) return 10;
  const std::ptrdiff_t first = __builtin_ctz(~legal | 0x400u) / 2;
  if (first < 5) return first;
  return 5 + __builtin_ctz(~(legal >> 16) | 0x400u) / 2;
}

} // namespace

__attribute__((target("ssse3"))) void WidenMixedRun(const unsigned char*& s, unsigned short*& t,
                                                    const unsigned char* limit) {
  unsigned starts = 0;
  while (s < limit) {
    if (!MixedRunStep(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), s, t, kMixedConstants,
                      starts))
      return;
  }
}

__attribute__((target("avx2"))) std::ptrdiff_t WidenThreeByteWidePrefix(const unsigned char* s,
                                                                        unsigned short* t) {
  return ThreeByteWideStep(s, t, Unseen(kWideConstants));
}

__attribute__((target("avx2"))) void WidenMixedRunAvx2(const unsigned char*& sourceCursor,
                                                       unsigned short*& targetCursor,
                                                       const unsigned char* limit,
                                                       const unsigned char* wideLimit) {
  // Each use of a constant is a load (a copy kept in registers would cost
  // each call a long prologue, a third more time on short names).
  const MixedConstants& mixed = Unseen(kMixedConstants);
  const WideConstants& wide = Unseen(kWideConstants);
  // Local cursors: the stores could otherwise reach the caller's.
  const unsigned char* s = sourceCursor;
  unsigned short* t = targetCursor;
  // The wide step is tried only after kPureBlocksBeforeWide blocks in a row
  // whose 16 bytes all belong to three-byte characters (characters start at
  // every third byte), where a long run of them is likely. Each change
  // between the two steps costs a branch the processor cannot foresee, so
  // tried on every three-byte lead (or after one such block) the wide step
  // made mixed text 20% (5%) slower, stopping early in every short word of
  // Hangul, kana or CJK between spaces and punctuation.
  unsigned pureBlocks = 0;
  while (s < limit) {
    if (pureBlocks >= kPureBlocksBeforeWide && s < wideLimit) {
      const std::ptrdiff_t n = ThreeByteWideStep(s, t, wide);
      s += 3 * n;
      t += n;
      if (n == 10) continue;
      // What ends the run is left to the mixed step.
      pureBlocks = 0;
      continue;
    }
    unsigned starts = 0;
    if (!MixedRunStep(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), s, t, mixed, starts))
      break;
    pureBlocks = starts == 0x9249 ? pureBlocks + 1 : 0;
  }
  sourceCursor = s;
  targetCursor = t;
}
#else
std::ptrdiff_t WidenThreeBytePrefix(const unsigned char*, unsigned short*) { return 0; }
void WidenThreeByteRun(const unsigned char*&, unsigned short*&, const unsigned char*) {}
std::ptrdiff_t WidenMixedPrefix(const unsigned char*, unsigned short*, std::ptrdiff_t& bytes) {
  bytes = 0;
  return 0;
}
void WidenMixedRun(const unsigned char*&, unsigned short*&, const unsigned char*) {}
std::ptrdiff_t WidenThreeByteWidePrefix(const unsigned char*, unsigned short*) { return 0; }
void WidenMixedRunAvx2(const unsigned char*&, unsigned short*&, const unsigned char*,
                       const unsigned char*) {}
#endif

} // namespace qd_utf
