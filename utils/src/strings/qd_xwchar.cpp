// Functions on zero-terminated strings of 16-bit and of 32-bit units. Both
// families share one template; units always compare as unsigned numbers.
#include "qd_xwchar.h"

namespace {

// Counts units, not characters: a surrogate pair adds 2. s must be non-null and terminated.
template <typename Unit>
size_t Length(const Unit* s) {
  const Unit* p = s;
  while (*p) ++p;
  return static_cast<size_t>(p - s);
}

// Returns exactly -1, 0 or 1, and 0 when n is 0. A string that ends first sorts first, since its
// zero is below the other's unit.
template <typename Unit>
int CompareN(const Unit* a, const Unit* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    // Both units are equal here, so one test finds the shared end; without it the loop would read
    // past both terminators.
    if (a[i] == 0) break;
  }
  return 0;
}

// Fills exactly n units. "ab" with n = 4 gives a, b, 0, 0, but with n = 2 it gives a, b and no
// terminator.
template <typename Unit>
Unit* CopyN(Unit* dst, const Unit* src, size_t n) {
  size_t i = 0;
  for (; i < n && src[i]; ++i) dst[i] = src[i];
  for (; i < n; ++i) dst[i] = 0;
  return dst;
}

// Copies the terminator too, so dst needs Length(src) + 1 units.
template <typename Unit>
Unit* Copy(Unit* dst, const Unit* src) {
  Unit* d = dst;
  while ((*d++ = *src++) != 0) {}
  return dst;
}

} // namespace

size_t qd_xwcslen(const unsigned short* s) { return Length(s); }
int qd_xwcscmp(const unsigned short* a, const unsigned short* b) {
  // The largest size_t serves as no limit, leaving a difference or the shared zero to end the
  // loop.
  return CompareN(a, b, static_cast<size_t>(-1));
}
int qd_xwcsncmp(const unsigned short* a, const unsigned short* b, size_t n) {
  return CompareN(a, b, n);
}
unsigned short* qd_xwcsncpy(unsigned short* dst, const unsigned short* src, size_t n) {
  return CopyN(dst, src, n);
}
unsigned short* qd_xwcscpy(unsigned short* dst, const unsigned short* src) {
  return Copy(dst, src);
}
unsigned short* qd_xwcscat(unsigned short* dst, const unsigned short* src) {
  // Copying starts on dst's own terminator and overwrites it. Lengths 3 and 2 need room for 6
  // units in dst.
  Copy(dst + Length(dst), src);
  return dst;
}

size_t qd_lcslen(const unsigned int* s) { return Length(s); }
int qd_lcscmp(const unsigned int* a, const unsigned int* b) {
  return CompareN(a, b, static_cast<size_t>(-1));
}
int qd_lcsncmp(const unsigned int* a, const unsigned int* b, size_t n) { return CompareN(a, b, n); }
unsigned int* qd_lcsncpy(unsigned int* dst, const unsigned int* src, size_t n) {
  return CopyN(dst, src, n);
}
unsigned int* qd_lcscpy(unsigned int* dst, const unsigned int* src) { return Copy(dst, src); }
unsigned int* qd_lcscat(unsigned int* dst, const unsigned int* src) {
  Copy(dst + Length(dst), src);
  return dst;
}
