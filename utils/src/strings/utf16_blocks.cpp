// Block step of the UTF-16 to UTF-8 encoder; see utf16_blocks.h.
//
// Each of the eight units is first encoded in full in its own 32-bit lane:
// its lead byte (the unit itself below 80 hex, C0 | u >> 6 below 800 hex,
// else E0 | u >> 12), then for a three-byte unit the middle continuation
// (80 | six bits from bit 6) or for a two-byte unit the last one, then the
// last continuation (80 | the low six bits). A unit of n bytes thus has its
// bytes at the start of its lane, and a table keyed by the lengths of four
// units gives the shuffle that packs their bytes together, with the number of
// bytes. Two shuffles, one per half, store up to 24 bytes. A block with a
// surrogate keeps only the bytes of the units before it; a proper pair is
// then encoded on its own and the run goes on, an unpaired surrogate ends
// it.
#include "strings/utf16_blocks.h"

#include <atomic>

#include "strings/ascii_block.h"
#include "system/cpu_features.h"

#if defined(QD_UTF_HAVE_SSE2) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#define QD_UTF16_BLOCKS_SSSE3 1
#endif

namespace qd_utf {

namespace {

std::atomic<bool> fastAllowed{true};
std::atomic<bool> blocksAllowed{true};

#ifdef QD_UTF16_BLOCKS_SSSE3
// For each key, bit i set when unit i of four takes two bytes or more and bit
// 4 + i when it takes three: the shuffle that gathers the units' bytes from
// their lanes (unused places 80 hex, which clears them) and their number.
struct PackShuffles {
  alignas(16) unsigned char shuffle[256][16];
  unsigned char length[256];
};

constexpr PackShuffles MakePackShuffles() {
  PackShuffles table{};
  for (unsigned key = 0; key < 256; ++key) {
    unsigned n = 0;
    for (unsigned i = 0; i < 4; ++i) {
      const unsigned bytes = 1 + (key >> i & 1u) + (key >> (4 + i) & 1u);
      for (unsigned b = 0; b < bytes; ++b)
        table.shuffle[key][n++] = static_cast<unsigned char>(4 * i + b);
    }
    table.length[key] = static_cast<unsigned char>(n);
    for (unsigned k = n; k < 16; ++k) table.shuffle[key][k] = 0x80;
  }
  return table;
}

constexpr PackShuffles kPackShuffles = MakePackShuffles();

// The step's constants, each eight 16-bit lanes, read from memory.
struct alignas(16) BlockConstants {
  unsigned short highAscii[8]; // FF80: bits above ASCII
  unsigned short highTwo[8];   // F800: bits above two-byte units
  unsigned short surrogate[8]; // D800
  unsigned short low6[8];      // 3F
  unsigned short cont[8];      // 80
  unsigned short lead2[8];     // C0
  unsigned short lead3[8];     // E0
};

constexpr BlockConstants kBlockConstants = {
    {0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80, 0xFF80},
    {0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800, 0xF800},
    {0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800, 0xD800},
    {0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0},
    {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0},
};

inline __m128i Load(const unsigned short* c) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(c));
}
#endif

} // namespace

bool Utf16FastLoopAllowed() { return fastAllowed.load(std::memory_order_relaxed); }

void SetUtf16FastLoopAllowed(bool a) { fastAllowed.store(a, std::memory_order_relaxed); }

void SetUtf16BlocksAllowed(bool a) { blocksAllowed.store(a, std::memory_order_relaxed); }

bool Utf16BlocksAvailable() {
#ifdef QD_UTF16_BLOCKS_SSSE3
  return qd::utils::internal::CpuHasSsse3() && blocksAllowed.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

#ifdef QD_UTF16_BLOCKS_SSSE3
__attribute__((target("ssse3"))) bool NarrowBmpRun(const unsigned short*& sourceCursor,
                                                   unsigned char*& targetCursor,
                                                   const unsigned short* limit) {
  const BlockConstants& c = kBlockConstants;
  const unsigned short* s = sourceCursor;
  unsigned char* t = targetCursor;
  const __m128i zero = _mm_setzero_si128();
  while (s < limit) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i aboveTwo = _mm_and_si128(v, Load(c.highTwo));
    const unsigned surrogates =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(aboveTwo, Load(c.surrogate))));
    // Units before the first surrogate are encoded below; a proper pair
    // first in the block is encoded here, and anything else stops the run.
    const unsigned count = surrogates ? static_cast<unsigned>(__builtin_ctz(surrogates)) / 2 : 8;
    if (count == 0) {
      const unsigned high = s[0], low = s[1];
      if (high >= 0xDC00 || (low & 0xFC00) != 0xDC00) break;
      const unsigned ch = ((high - 0xD800) << 10) + (low - 0xDC00) + 0x10000;
      t[0] = static_cast<unsigned char>(0xF0 | (ch >> 18));
      t[1] = static_cast<unsigned char>(0x80 | ((ch >> 12) & 0x3F));
      t[2] = static_cast<unsigned char>(0x80 | ((ch >> 6) & 0x3F));
      t[3] = static_cast<unsigned char>(0x80 | (ch & 0x3F));
      s += 2;
      t += 4;
      continue;
    }
    const __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, Load(c.highAscii)), zero);
    const __m128i small = _mm_cmpeq_epi16(aboveTwo, zero);
    const unsigned kinds = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(ascii, small)));
    if ((kinds & 0xFF) == 0xFF) { // eight ASCII units: go on as an ASCII run
      const std::ptrdiff_t n = NarrowAsciiPrefix(s, t);
      s += n;
      t += n;
      continue;
    }
    const __m128i low6 = Load(c.low6);
    const __m128i cont = Load(c.cont);
    const __m128i by6 = _mm_srli_epi16(v, 6);
    const __m128i last = _mm_or_si128(_mm_and_si128(v, low6), cont);
    const __m128i mid = _mm_or_si128(_mm_and_si128(by6, low6), cont);
    const __m128i lead2 = _mm_or_si128(by6, Load(c.lead2));
    const __m128i lead3 = _mm_or_si128(_mm_srli_epi16(v, 12), Load(c.lead3));
    __m128i lead = _mm_or_si128(_mm_and_si128(small, lead2), _mm_andnot_si128(small, lead3));
    lead = _mm_or_si128(_mm_and_si128(ascii, v), _mm_andnot_si128(ascii, lead));
    const __m128i second = _mm_or_si128(_mm_and_si128(small, last), _mm_andnot_si128(small, mid));
    const __m128i head = _mm_or_si128(lead, _mm_slli_epi16(second, 8));
    const unsigned wide = ~kinds; // bits 0..7: two bytes or more; 8..15: three
    const unsigned key0 = (wide & 0x0F) | (wide >> 4 & 0xF0);
    const unsigned key1 = (wide >> 4 & 0x0F) | (wide >> 8 & 0xF0);
    const __m128i shuffle0 =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kPackShuffles.shuffle[key0]));
    const __m128i shuffle1 =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kPackShuffles.shuffle[key1]));
    unsigned char* const start = t;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t),
                     _mm_shuffle_epi8(_mm_unpacklo_epi16(head, last), shuffle0));
    t += kPackShuffles.length[key0];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(t),
                     _mm_shuffle_epi8(_mm_unpackhi_epi16(head, last), shuffle1));
    t += kPackShuffles.length[key1];
    if (count < 8) { // keep the bytes of the units before the surrogate
      const unsigned before = (1u << count) - 1;
      t = start + count + __builtin_popcount(wide & before) +
          __builtin_popcount(wide >> 8 & before);
    }
    s += count;
  }
  const bool moved = s != sourceCursor;
  sourceCursor = s;
  targetCursor = t;
  return moved;
}
#else
bool NarrowBmpRun(const unsigned short*&, unsigned char*&, const unsigned short*) { return false; }
#endif

} // namespace qd_utf
