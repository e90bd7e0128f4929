// Converters from UTF-8 to UTF-16 and to UTF-32.
//
// One rule per character: a sequence cut off by the end of the source stops
// with sourceExhausted, an illegal one with sourceIllegal (in either mode,
// checked before decoding), and a character that does not fit stops with
// targetExhausted. The source cursor is advanced only past characters that
// were written, so on every stop it stands on the first byte of the
// character that was not converted.
//
// UTF-8 to UTF-16 is the hot path of the whole suite. Away from the ends of
// the source and the target no character can run past either, so legal
// sequences of one to four bytes are decoded with inline checks and a single
// bound test, runs of ASCII are widened up to 16 bytes at a time, and text
// of one-, two- and three-byte sequences in any mix up to 8 characters at a
// time (strings/utf8_blocks.h; runs of three-byte sequences ten at a time
// with AVX2; without SSSE3, runs of two-byte sequences).
// Whatever that loop does not accept (the last few bytes or units, an
// illegal sequence) goes to the general loop, which finds the exact stop.
#include <algorithm>
#include <cstddef>

#include "qd_ConvertUTF.h"
#include "strings/ascii_block.h"
#include "strings/utf8_blocks.h"
#include "strings/utf_rules.h"

using namespace qd_utf;

namespace {

// Decodes the legal sequence of extra + 1 bytes at s.
inline unsigned DecodeSequence(const unsigned char* s, unsigned extra) {
  unsigned ch = 0;
  for (unsigned i = 0; i <= extra; ++i) ch = (ch << 6) + s[i];
  return ch - offsetsFromUTF8[extra];
}

int Utf8ToUtf16General(const unsigned char*& s, const unsigned char* end, unsigned short*& t,
                       unsigned short* tend, int flags) {
  while (s < end) {
    const unsigned extra = trailingBytesForUTF8[*s];
    if (extra >= static_cast<size_t>(end - s)) return sourceExhausted;
    if (!IsLegalUtf8(s, extra + 1)) return sourceIllegal;
    const unsigned ch = DecodeSequence(s, extra);
    if (t >= tend) return targetExhausted;
    if (ch <= kMaxBmp) {
      if (IsSurrogate(ch)) {
        if (flags == strictConversion) return sourceIllegal;
        *t++ = kReplacementChar;
      } else {
        *t++ = static_cast<unsigned short>(ch);
      }
    } else if (ch > kMaxUtf16) {
      if (flags == strictConversion) return sourceIllegal;
      *t++ = kReplacementChar;
    } else {
      if (tend - t < 2) return targetExhausted;
      WriteSurrogates(ch, t);
      t += 2;
    }
    s += extra + 1;
  }
  return conversionOK;
}

// The fast loop described above; stops at the first thing it does not
// handle. A character of k bytes never takes more than k units, so while the
// target has at least as much room as the source has bytes left, testing the
// source position alone keeps both cursors in bounds: the loop works in
// chunks that satisfy this and tests one limit per character.
void Utf8ToUtf16Fast(const unsigned char*& sourceCursor, const unsigned char* end,
                     unsigned short*& targetCursor, unsigned short* tend) {
  const unsigned char* s = sourceCursor;
  unsigned short* t = targetCursor;
  const bool blocks2 = Utf8BlocksAllowed();
  const bool blocks3 = blocks2 && ThreeByteBlocksAvailable();
  const bool blocksAvx2 = blocks3 && Avx2BlocksAvailable();
  for (;;) {
    const std::ptrdiff_t avail = std::min(end - s, tend - t);
    if (avail < kAsciiBlock) break;
    // While s is below `limit`, four bytes and four units are left; below
    // `blockLimit`, sixteen of each; below `wideLimit`, 32 of each.
    const unsigned char* const limit = s + (avail - 3);
    const unsigned char* const blockLimit = s + (avail - kAsciiBlock + 1);
    const unsigned char* const wideLimit = avail >= 32 ? s + (avail - 31) : s;
    bool stopped = false;
    while (s < limit) {
      const unsigned b = s[0];
      if (b < 0x80) {
        if (s < blockLimit) {
          const std::ptrdiff_t n = WidenAsciiPrefix(s, t);
          s += n;
          t += n;
        } else {
          *t++ = static_cast<unsigned short>(b);
          ++s;
        }
        continue;
      }
      // With SSSE3 the mixed step takes every length up to three bytes (and
      // whole runs of ASCII after them); without it, runs of two-byte
      // sequences still go by blocks, where the next character is one too.
      if (s < blockLimit && (blocks3 || (blocks2 && b < 0xE0 && (s[2] & 0xE0) == 0xC0))) {
        const unsigned char* const before = s;
        // The AVX2 run only where its wide step can be reached.
        if (blocksAvx2 && wideLimit - s > 12 * std::ptrdiff_t{kPureBlocksBeforeWide})
          WidenMixedRunAvx2(s, t, blockLimit, wideLimit);
        else if (blocks3)
          WidenMixedRun(s, t, blockLimit);
        else
          WidenTwoByteRun(s, t, blockLimit);
        if (s != before) continue;
      }
      const unsigned c1 = s[1];
      if (b < 0xE0) {
        if (b < 0xC2 || (c1 & 0xC0) != 0x80) {
          stopped = true;
          break;
        }
        *t++ = static_cast<unsigned short>(((b & 0x1F) << 6) | (c1 & 0x3F));
        s += 2;
        continue;
      }
      const unsigned c2 = s[2];
      if (b < 0xF0) {
        // Both continuation bytes in 80..BF; the value must not be an
        // overlong form (below 800) nor a surrogate (D800..DFFF).
        const unsigned v = ((b & 0x0F) << 12) | ((c1 & 0x3F) << 6) | (c2 & 0x3F);
        if (((c1 | (c2 << 8)) & 0xC0C0) != 0x8080 || v < 0x800 || (v - 0xD800) < 0x800) {
          stopped = true;
          break;
        }
        *t++ = static_cast<unsigned short>(v);
        s += 3;
        continue;
      }
      // Three continuation bytes; the value must be 10000..10FFFF. F5 and
      // above never lead.
      const unsigned c3 = s[3];
      const unsigned v =
          ((b & 0x07) << 18) | ((c1 & 0x3F) << 12) | ((c2 & 0x3F) << 6) | (c3 & 0x3F);
      if (b > 0xF4 || ((c1 | (c2 << 8) | (c3 << 16)) & 0xC0C0C0) != 0x808080 || v < 0x10000 ||
          v > kMaxUtf16) {
        stopped = true;
        break;
      }
      WriteSurrogates(v, t);
      t += 2;
      s += 4;
    }
    if (stopped) break;
  }
  sourceCursor = s;
  targetCursor = t;
}

} // namespace

int qd_ConvertUTF8toUTF16(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                          unsigned short** targetStart, unsigned short* targetEnd, int flags) {
  const unsigned char* s = *sourceStart;
  unsigned short* t = *targetStart;
  Utf8ToUtf16Fast(s, sourceEnd, t, targetEnd);
  const int result = Utf8ToUtf16General(s, sourceEnd, t, targetEnd, flags);
  *sourceStart = s;
  *targetStart = t;
  return result;
}

int qd_ConvertUTF8toUTF32(const unsigned char** sourceStart, const unsigned char* sourceEnd,
                          unsigned int** targetStart, unsigned int* targetEnd, int flags) {
  int result = conversionOK;
  const unsigned char* s = *sourceStart;
  unsigned int* t = *targetStart;
  while (s < sourceEnd) {
    const unsigned extra = trailingBytesForUTF8[*s];
    if (extra >= static_cast<size_t>(sourceEnd - s)) {
      result = sourceExhausted;
      break;
    }
    if (!IsLegalUtf8(s, extra + 1)) {
      result = sourceIllegal;
      break;
    }
    const unsigned ch = DecodeSequence(s, extra);
    if (t >= targetEnd) {
      result = targetExhausted;
      break;
    }
    if (ch <= kMaxUtf16) {
      if (IsSurrogate(ch)) {
        if (flags == strictConversion) {
          result = sourceIllegal;
          break;
        }
        *t++ = kReplacementChar;
      } else {
        *t++ = ch;
      }
    } else {
      // Cannot happen after the legality test; kept as the defined answer.
      result = sourceIllegal;
      *t++ = kReplacementChar;
    }
    s += extra + 1;
  }
  *sourceStart = s;
  *targetStart = t;
  return result;
}
