// Converters from UTF-32 to UTF-16 (native or opposite byte order) and to
// UTF-8.
//
// To UTF-16: surrogate values stop with sourceIllegal in strict mode and
// become U+FFFD in lenient mode; values above U+10FFFF become U+FFFD in
// lenient mode, while strict mode skips them, remembers sourceIllegal and
// goes on. A supplementary value is written as a pair only when both units
// fit. The target is tested for room before each unit is read, so a full
// target stops even in front of a value that would be skipped.
// To UTF-8: strict mode stops at surrogate values; in both modes a value
// above U+10FFFF is written as EF BF BD, remembers sourceIllegal and goes on.
#include "qd_ConvertUTF.h"
#include "strings/utf_rules.h"

using namespace qd_utf;

namespace {

inline unsigned Native(unsigned v) { return v; }

inline unsigned Swapped(unsigned v) {
  return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}

template <unsigned (*Load)(unsigned)>
int Utf32ToUtf16(const unsigned int** sourceStart, const unsigned int* sourceEnd,
                 unsigned short** targetStart, unsigned short* targetEnd, int flags) {
  int result = conversionOK;
  const unsigned int* s = *sourceStart;
  unsigned short* t = *targetStart;
  while (s < sourceEnd) {
    if (t >= targetEnd) {
      result = targetExhausted;
      break;
    }
    const unsigned ch = Load(*s);
    if (ch <= kMaxBmp) {
      if (IsSurrogate(ch)) {
        if (flags == strictConversion) {
          result = sourceIllegal;
          break;
        }
        *t++ = kReplacementChar;
      } else {
        *t++ = static_cast<unsigned short>(ch);
      }
    } else if (ch > kMaxUtf16) {
      if (flags == strictConversion) {
        result = sourceIllegal;
      } else {
        *t++ = kReplacementChar;
      }
    } else {
      if (targetEnd - t < 2) {
        result = targetExhausted;
        break;
      }
      WriteSurrogates(ch, t);
      t += 2;
    }
    ++s;
  }
  *sourceStart = s;
  *targetStart = t;
  return result;
}

} // namespace

int qd_ConvertUTF32toUTF16(const unsigned int** sourceStart, const unsigned int* sourceEnd,
                           unsigned short** targetStart, unsigned short* targetEnd, int flags) {
  return Utf32ToUtf16<Native>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

int qd_ConvertUTF32XEtoUTF16(const unsigned int** sourceStart, const unsigned int* sourceEnd,
                             unsigned short** targetStart, unsigned short* targetEnd, int flags) {
  return Utf32ToUtf16<Swapped>(sourceStart, sourceEnd, targetStart, targetEnd, flags);
}

int qd_ConvertUTF32toUTF8(const unsigned int** sourceStart, const unsigned int* sourceEnd,
                          unsigned char** targetStart, unsigned char* targetEnd, int flags) {
  int result = conversionOK;
  const unsigned int* s = *sourceStart;
  unsigned char* t = *targetStart;
  while (s < sourceEnd) {
    const unsigned ch = *s;
    if (flags == strictConversion && IsSurrogate(ch)) {
      result = sourceIllegal;
      break;
    }
    const unsigned n = Utf8Length(ch);
    if (static_cast<size_t>(targetEnd - t) < n) {
      result = targetExhausted;
      break;
    }
    if (ch > kMaxUtf16) result = sourceIllegal;
    WriteUtf8(ch, n, t);
    t += n;
    ++s;
  }
  *sourceStart = s;
  *targetStart = t;
  return result;
}
