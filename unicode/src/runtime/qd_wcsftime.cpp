// Time formatting: each '%' and the one unit after it form a two-byte
// directive that the C library expands; the bytes of the expansion become
// units of the same value. An empty expansion, or one that does not fit,
// makes the call return 0.
#include <ctime>

#include "qd_wide_string.h"

namespace {

template <class T>
unsigned long format_time(T* d, unsigned long size, const T* format, const struct tm* time) {
  if (d == nullptr || size == 0) return 0;
  const unsigned long limit = size - 1;
  unsigned long n = 0;
  for (const T* p = format; *p != 0 && n < limit; ++p) {
    if (*p != '%') {
      d[n++] = *p;
      continue;
    }
    const T c = p[1];
    if (c == 0) break; // a '%' at the very end writes nothing
    ++p;
    if (c >= 128) {
      d[n++] = c;
      continue;
    }
    const char directive[3] = {'%', static_cast<char>(c), 0};
    char expansion[128];
    std::size_t length = std::strftime(expansion, sizeof expansion, directive, time);
    if (length == 0 || length > limit - n) return 0;
    for (std::size_t i = 0; i < length; ++i)
      d[n++] = static_cast<T>(static_cast<unsigned char>(expansion[i]));
  }
  d[n] = 0;
  return n;
}

} // namespace

extern "C" {

unsigned long qd_wcsftime_16(unsigned short* d, unsigned long size, const unsigned short* format,
                             const struct tm* time) {
  return format_time(d, size, format, time);
}

unsigned long qd_wcsftime_32(unsigned int* d, unsigned long size, const unsigned int* format,
                             const struct tm* time) {
  return format_time(d, size, format, time);
}

unsigned long qd_strftime_16(char* d, unsigned long size, const char* format,
                             const struct tm* time) {
  return std::strftime(d, size, format, time);
}
}
