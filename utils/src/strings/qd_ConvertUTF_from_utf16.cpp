// Converters from UTF-16 to UTF-8 and to UTF-32.
//
// A high surrogate followed by a low surrogate is one supplementary code
// point. A high surrogate that is the last source unit stops with
// sourceExhausted and stays unconverted. An unpaired surrogate (a high one
// followed by anything else, a low one alone) stops with sourceIllegal in
// strict mode and is converted as its own value in lenient mode. A character
// is written whole or not at all; on targetExhausted the source cursor stays
// on its first unit.
//
// UTF-16 to UTF-8 is a hot path: away from the ends of the source and the
// target, every BMP character and every proper pair is encoded with a single
// bound test, characters of two-byte and of three-byte scripts are taken two
// at a time, and ASCII runs up to 16 units at a time; where the processor
// has SSSE3, text of mixed lengths goes eight units at a time. The rest (the
// ends, unpaired surrogates) goes one character at a time: BMP characters
// by a short loop with a room test each, and what that leaves through the
// general step.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "qd_ConvertUTF.h"
#include "strings/ascii_block.h"
#include "strings/utf16_blocks.h"
#include "strings/utf_rules.h"

using namespace qd_utf;

namespace {

constexpr int kContinue = -1;

// Reads the character at s (which is before end) by the rules above. Returns
// kContinue with the code point in ch and the number of units in units, or
// the result code to stop with.
inline int ReadUtf16(const unsigned short* s, const unsigned short* end, int flags, unsigned& ch,
                     unsigned& units) {
  ch = s[0];
  units = 1;
  if (IsHighSurrogate(ch)) {
    if (end - s < 2) return sourceExhausted;
    const unsigned ch2 = s[1];
    if (IsLowSurrogate(ch2)) {
      ch = CombineSurrogates(ch, ch2);
      units = 2;
    } else if (flags == strictConversion) {
      return sourceIllegal;
    }
  } else if (flags == strictConversion && IsLowSurrogate(ch)) {
    return sourceIllegal;
  }
  return kContinue;
}

// The UTF-8 bytes of a unit below 800 hex, or of a BMP unit of 800 hex or
// more, in the order of memory on a little-endian host.
inline uint32_t Encode2(unsigned u) { return (0xC0 | (u >> 6)) | ((0x80 | (u & 0x3F)) << 8); }

inline uint32_t Encode3(unsigned u) {
  return (0xE0 | (u >> 12)) | ((0x80 | ((u >> 6) & 0x3F)) << 8) | ((0x80 | (u & 0x3F)) << 16);
}

// The fast loop described above; stops at the first thing it does not
// handle. A unit never takes more than three bytes (a pair takes four), so
// while the target has three bytes of room per source unit left, testing the
// source position alone keeps both cursors in bounds: the loop works in
// chunks that satisfy this and tests one limit per character.
// With `blocks`, text of mixed lengths away from the ends goes eight units at
// a time by the block step (utf16_blocks.h) until an unpaired surrogate.
void Utf16ToUtf8Fast(const unsigned short*& sourceCursor, const unsigned short* end,
                     unsigned char*& targetCursor, unsigned char* tend, bool blocks) {
  const unsigned short* s = sourceCursor;
  unsigned char* t = targetCursor;
  // The block step's cursors, apart so that s and t stay in registers.
  const unsigned short* bs;
  unsigned char* bt;
  for (;;) {
    const std::ptrdiff_t avail = std::min(end - s, (tend - t) / 3);
    if (avail < kAsciiBlock) break;
    // While s is below `limit`, three units and nine bytes are left; below
    // `blockLimit`, sixteen units and 48 bytes.
    const unsigned short* const limit = s + (avail - 2);
    const unsigned short* const blockLimit = s + (avail - kAsciiBlock + 1);
    bool stopped = false;
    while (s < limit) {
      const unsigned u = s[0];
      if (u < 0x80) {
        if (s < blockLimit && s[1] < 0x80) { // a run, not a lone space
          const std::ptrdiff_t n = NarrowAsciiPrefix(s, t);
          s += n;
          t += n;
        } else {
          *t++ = static_cast<unsigned char>(u);
          ++s;
        }
      } else if (blocks && s < blockLimit && NarrowBmpRun(bs = s, bt = t, blockLimit)) {
        // encoded up to an unpaired surrogate or near the end of the chunk
        s = bs;
        t = bt;
      } else if (u < 0x800) {
        // Two-byte scripts (Cyrillic, Arabic, ...) come in runs: take the
        // next unit along when it is of the same kind.
        uint32_t bytes = Encode2(u);
        const unsigned u2 = s[1];
        if (u2 - 0x80 < 0x800 - 0x80) {
          bytes |= Encode2(u2) << 16;
          std::memcpy(t, &bytes, 4);
          t += 4;
          s += 2;
        } else {
          std::memcpy(t, &bytes, 2);
          t += 2;
          ++s;
        }
      } else if (!IsSurrogate(u)) {
        // The same for three-byte scripts (CJK, kana, Hangul, ...). The bytes
        // are stored as whole little-endian words; the bytes beyond the
        // character lie within the room of the chunk and are overwritten by
        // what follows.
        uint64_t bytes = Encode3(u);
        const unsigned u2 = s[1];
        if (u2 >= 0x800 && !IsSurrogate(u2)) {
          bytes |= static_cast<uint64_t>(Encode3(u2)) << 24;
          std::memcpy(t, &bytes, 8);
          t += 6;
          s += 2;
        } else {
          std::memcpy(t, &bytes, 4);
          t += 3;
          ++s;
        }
      } else {
        const unsigned u2 = s[1];
        if (!IsHighSurrogate(u) || !IsLowSurrogate(u2)) {
          stopped = true;
          break;
        }
        const unsigned ch = CombineSurrogates(u, u2);
        t[0] = static_cast<unsigned char>(0xF0 | (ch >> 18));
        t[1] = static_cast<unsigned char>(0x80 | ((ch >> 12) & 0x3F));
        t[2] = static_cast<unsigned char>(0x80 | ((ch >> 6) & 0x3F));
        t[3] = static_cast<unsigned char>(0x80 | (ch & 0x3F));
        t += 4;
        s += 2;
      }
    }
    if (stopped) break;
  }
  sourceCursor = s;
  targetCursor = t;
}

// The ends the fast loop leaves, and short texts: BMP characters that are
// not surrogates, one at a time, each while its bytes fit; stops at a
// surrogate or where the room ends, for the general step to decide.
inline void Utf16ToUtf8Short(const unsigned short*& sourceCursor, const unsigned short* end,
                             unsigned char*& targetCursor, const unsigned char* tend) {
  const unsigned short* s = sourceCursor;
  unsigned char* t = targetCursor;
  while (s < end) {
    const unsigned u = *s;
    if (u < 0x80) {
      if (t == tend) break;
      *t++ = static_cast<unsigned char>(u);
    } else if (u < 0x800) {
      if (tend - t < 2) break;
      t[0] = static_cast<unsigned char>(0xC0 | (u >> 6));
      t[1] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      t += 2;
    } else if (!IsSurrogate(u)) {
      if (tend - t < 3) break;
      t[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
      t[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
      t[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
      t += 3;
    } else {
      break;
    }
    ++s;
  }
  sourceCursor = s;
  targetCursor = t;
}

} // namespace

int qd_ConvertUTF16toUTF8(const unsigned short** sourceStart, const unsigned short* sourceEnd,
                          unsigned char** targetStart, unsigned char* targetEnd, int flags) {
  int result = conversionOK;
  const unsigned short* s = *sourceStart;
  unsigned char* t = *targetStart;
  const bool fast = Utf16FastLoopAllowed();
  for (;;) {
    if (fast) {
      // The fast loop does nothing with fewer than kAsciiBlock units or their
      // room left, which only shrink: short texts (a name) never call it.
      if (std::min(sourceEnd - s, (targetEnd - t) / 3) >= kAsciiBlock)
        Utf16ToUtf8Fast(s, sourceEnd, t, targetEnd, Utf16BlocksAvailable());
      Utf16ToUtf8Short(s, sourceEnd, t, targetEnd);
    }
    if (s >= sourceEnd) break;
    unsigned ch, units;
    const int r = ReadUtf16(s, sourceEnd, flags, ch, units);
    if (r != kContinue) {
      result = r;
      break;
    }
    const unsigned n = Utf8Length(ch);
    if (static_cast<size_t>(targetEnd - t) < n) {
      result = targetExhausted;
      break;
    }
    WriteUtf8(ch, n, t);
    t += n;
    s += units;
  }
  *sourceStart = s;
  *targetStart = t;
  return result;
}

int qd_ConvertUTF16toUTF32(const unsigned short** sourceStart, const unsigned short* sourceEnd,
                           unsigned int** targetStart, unsigned int* targetEnd, int flags) {
  int result = conversionOK;
  const unsigned short* s = *sourceStart;
  unsigned int* t = *targetStart;
  while (s < sourceEnd) {
    unsigned ch, units;
    const int r = ReadUtf16(s, sourceEnd, flags, ch, units);
    if (r != kContinue) {
      result = r;
      break;
    }
    if (t >= targetEnd) {
      result = targetExhausted;
      break;
    }
    *t++ = ch;
    s += units;
  }
  *sourceStart = s;
  *targetStart = t;
  return result;
}
