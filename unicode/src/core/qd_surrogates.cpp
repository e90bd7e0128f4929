// Surrogate arithmetic follows UTF-16 as the Unicode Standard (section 3.9)
// defines it.
#include "qd_surrogates.h"

namespace {

// All bits set: the failure result of the two string converters, and also the length limit that
// lets the unbounded size functions run to the terminator.
const unsigned long kFailure = static_cast<unsigned long>(-1);

} // namespace

extern "C" {

int qd_is_high_surrogate(unsigned int unit) {
  unit &= 0xFFFF;
  return unit >= 0xD800 && unit <= 0xDBFF;
}

int qd_is_low_surrogate(unsigned int unit) {
  unit &= 0xFFFF;
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

unsigned int qd_utf16c_to_utf32c(unsigned short high, unsigned short low) {
  if (!qd_is_high_surrogate(high) || !qd_is_low_surrogate(low)) return high;
  // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  return 0x10000u + ((high - 0xD800u) << 10) + (low - 0xDC00u);
}

unsigned short qd_utf32c_to_high_utf16c(unsigned int codepoint) {
  if (codepoint < 0x10000) return static_cast<unsigned short>(codepoint);
  if (codepoint > 0x10FFFF) return 0xFFFD;
  // Taking off 0x10000 leaves 20 bits, whose upper ten go here: 0x1F600 gives 0xF600 >> 10 = 0x3D,
  // so 0xD83D.
  return static_cast<unsigned short>(0xD800 + ((codepoint - 0x10000) >> 10));
}

unsigned short qd_utf32c_to_low_utf16c(unsigned int codepoint) {
  // Zero tells the caller that no second unit is needed.
  if (codepoint < 0x10000 || codepoint > 0x10FFFF) return 0;
  // The low ten bits of 0x10000 are clear, so no subtraction is needed: 0x1F600 & 0x3FF = 0x200,
  // giving 0xDE00.
  return static_cast<unsigned short>(0xDC00 + (codepoint & 0x3FF));
}

// A proper pair counts once, a lone high surrogate once, a lone low surrogate
// not at all.
unsigned long qd_sizen_as_utf32(const unsigned short* text, unsigned long n) {
  if (text == nullptr) return 0;
  unsigned long count = 0;
  for (unsigned long i = 0; i < n && text[i] != 0; ++i)
    if (!qd_is_low_surrogate(text[i])) ++count;
  return count;
}

unsigned long qd_size_as_utf32(const unsigned short* text) {
  return qd_sizen_as_utf32(text, kFailure);
}

unsigned long qd_sizen_as_utf16(const unsigned int* text, unsigned long n) {
  if (text == nullptr) return 0;
  unsigned long count = 0;
  for (unsigned long i = 0; i < n && text[i] != 0; ++i)
    count += text[i] > 0xFFFF && text[i] <= 0x10FFFF ? 2 : 1; // U+FFFD above U+10FFFF
  return count;
}

unsigned long qd_size_as_utf16(const unsigned int* text) {
  return qd_sizen_as_utf16(text, kFailure);
}

// The count returned leaves out the terminator, which is written only if the input ends before n
// code points; a result equal to n means the output has none.
unsigned long qd_utf16s_to_utf32s(unsigned int* d, const unsigned short* s, unsigned long n) {
  if (d == nullptr || s == nullptr) return kFailure;
  unsigned long written = 0;
  while (written < n) {
    unsigned short u = *s++;
    if (u == 0) {
      d[written] = 0;
      return written;
    }
    if (qd_is_high_surrogate(u)) {
      // A high surrogate just before the terminator fails here too, as zero is not a low
      // surrogate, so the read stays within the string.
      if (!qd_is_low_surrogate(*s)) return kFailure;
      d[written++] = qd_utf16c_to_utf32c(u, *s++);
    } else {
      d[written++] = u;
    }
  }
  return written;
}

// Here the count returned includes the terminator when one is written, unlike in the opposite
// direction.
unsigned long qd_utf32s_to_utf16s(unsigned short* d, const unsigned int* s, unsigned long n) {
  if (d == nullptr || s == nullptr) return kFailure;
  unsigned long written = 0;
  while (written < n) {
    unsigned int c = *s++;
    if (c == 0) {
      d[written++] = 0;
      break;
    }
    if (c > 0x10FFFF) {
      d[written++] = 0xFFFD;
    } else if (c > 0xFFFF) {
      if (n - written < 2) break; // never write half a pair
      d[written++] = qd_utf32c_to_high_utf16c(c);
      d[written++] = qd_utf32c_to_low_utf16c(c);
    } else {
      d[written++] = static_cast<unsigned short>(c);
    }
  }
  return written;
}

} // extern "C"
