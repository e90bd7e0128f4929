// Code-point limits, surrogate arithmetic, the UTF-8 legality rule and the
// UTF-8 encoder shared by the converters, the validity tests and the
// iterator. Internal.
#ifndef QD_UTILS_STRINGS_UTF_RULES_H
#define QD_UTILS_STRINGS_UTF_RULES_H

#include <cstddef>

namespace qd_utf {

constexpr unsigned kReplacementChar = 0xFFFD;
constexpr unsigned kMaxBmp = 0xFFFF;
constexpr unsigned kMaxUtf16 = 0x10FFFF;
constexpr unsigned kSurHighStart = 0xD800;
constexpr unsigned kSurHighEnd = 0xDBFF;
constexpr unsigned kSurLowStart = 0xDC00;
constexpr unsigned kSurLowEnd = 0xDFFF;
constexpr unsigned kHalfShift = 10;
constexpr unsigned kHalfBase = 0x10000;
constexpr unsigned kHalfMask = 0x3FF;

inline bool IsSurrogate(unsigned c) { return c >= kSurHighStart && c <= kSurLowEnd; }
inline bool IsHighSurrogate(unsigned c) { return c >= kSurHighStart && c <= kSurHighEnd; }
inline bool IsLowSurrogate(unsigned c) { return c >= kSurLowStart && c <= kSurLowEnd; }

// The code point of a high and a low surrogate.
inline unsigned CombineSurrogates(unsigned high, unsigned low) {
  return ((high - kSurHighStart) << kHalfShift) + (low - kSurLowStart) + kHalfBase;
}

// Writes a code point of U+10000..U+10FFFF as its two surrogates at t.
inline void WriteSurrogates(unsigned ch, unsigned short* t) {
  const unsigned v = ch - kHalfBase;
  t[0] = static_cast<unsigned short>((v >> kHalfShift) + kSurHighStart);
  t[1] = static_cast<unsigned short>((v & kHalfMask) + kSurLowStart);
}

// Legality of a UTF-8 sequence of `length` bytes that lies wholly in the
// caller's data. Lengths other than 1 to 4 are never legal. The last and the
// middle continuation bytes must be 80..BF; the first continuation byte must
// be A0..BF after E0, 80..9F after ED, 90..BF after F0, 80..8F after F4 and
// 80..BF otherwise; the lead must not be 80..C1 nor above F4. This excludes
// overlong forms, encoded surrogates and values above U+10FFFF.
// (The first continuation byte after ED and F4 must be a continuation byte
// too: testing only its upper bound would let ED 00 80 decode to U+B000 and
// swallow the zero byte.)
inline bool IsLegalUtf8(const unsigned char* source, unsigned length) {
  if (length < 1 || length > 4) return false;
  const unsigned char lead = source[0];
  if (length >= 4 && (source[3] < 0x80 || source[3] > 0xBF)) return false;
  if (length >= 3 && (source[2] < 0x80 || source[2] > 0xBF)) return false;
  if (length >= 2) {
    const unsigned char a = source[1];
    if (a > 0xBF) return false;
    switch (lead) {
    case 0xE0:
      if (a < 0xA0) return false;
      break;
    case 0xED:
      if (a < 0x80 || a > 0x9F) return false;
      break;
    case 0xF0:
      if (a < 0x90) return false;
      break;
    case 0xF4:
      if (a < 0x80 || a > 0x8F) return false;
      break;
    default:
      if (a < 0x80) return false;
    }
  }
  if (lead >= 0x80 && lead < 0xC2) return false;
  return lead <= 0xF4;
}

// Number of UTF-8 bytes for a code point; anything above U+10FFFF is written
// as U+FFFD and takes 3.
inline unsigned Utf8Length(unsigned ch) {
  if (ch < 0x80) return 1;
  if (ch < 0x800) return 2;
  if (ch < 0x10000) return 3;
  if (ch < 0x110000) return 4;
  return 3; // written as U+FFFD
}

// Writes ch (below 110000 hex, or U+FFFD for anything above) as `n` bytes.
inline void WriteUtf8(unsigned ch, unsigned n, unsigned char* t) {
  static const unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
  if (ch >= 0x110000) ch = kReplacementChar;
  for (unsigned i = n - 1; i > 0; --i) {
    t[i] = static_cast<unsigned char>((ch & 0x3F) | 0x80);
    ch >>= 6;
  }
  t[0] = static_cast<unsigned char>(ch | kFirstByteMark[n]);
}

} // namespace qd_utf

#endif
