// UTF-8 <-> UTF-16 into caller buffers: thin wrappers over the lenient
// encoding-form converters that stop silently and terminate the result.
#include <cstring>

#include "qd_ConvertUTF.h"
#include "qd_xwchar.h"

unsigned short* qd_xutf8toutf16n(unsigned short* target, size_t capacity, const char* source,
                                 size_t sourceLength) {
  // Also keeps capacity - 1 below from wrapping round to a huge number.
  if (capacity == 0) return target; // no room even for the terminator
  const unsigned char* s = reinterpret_cast<const unsigned char*>(source);
  unsigned short* t = target;
  // The converter's limit is one unit short of the buffer, so t can always take the terminator: a
  // capacity of 4 leaves room for 3 units and the zero. The advanced s is dropped, so the caller
  // does not learn how much was read.
  qd_ConvertUTF8toUTF16(&s, s + sourceLength, &t, target + (capacity - 1), lenientConversion);
  *t = 0;
  return target;
}

// source must be non-null and zero-terminated, and capacity, counted in units, comes last here but
// second in the call below.
unsigned short* qd_xutf8toutf16(unsigned short* target, const char* source, size_t capacity) {
  return qd_xutf8toutf16n(target, capacity, source, std::strlen(source));
}

char* qd_xutf16toutf8(char* target, const unsigned short* source, size_t capacity) {
  if (capacity == 0) return target;
  const unsigned short* s = source;
  unsigned char* begin = reinterpret_cast<unsigned char*>(target);
  unsigned char* t = begin;
  // One byte is held back for the terminator, as above; capacity counts bytes here.
  qd_ConvertUTF16toUTF8(&s, source + qd_xwcslen(source), &t, begin + (capacity - 1),
                        lenientConversion);
  *t = 0;
  return target;
}

// Writes no terminator, so the whole capacity is open to text and the caller must use the returned
// byte count.
size_t qd_xutf16toutf8_lengths(char* target, size_t capacity, const unsigned short* source,
                               size_t sourceLength, bool* truncated) {
  if (truncated) *truncated = false;
  const unsigned short* s = source;
  unsigned char* begin = reinterpret_cast<unsigned char*>(target);
  unsigned char* t = begin;
  const int result =
      qd_ConvertUTF16toUTF8(&s, source + sourceLength, &t, begin + capacity, lenientConversion);
  // Only a full target counts as truncation; any other early stop leaves the flag false.
  if (truncated && result == targetExhausted) *truncated = true;
  return static_cast<size_t>(t - begin);
}
