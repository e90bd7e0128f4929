#include "qd_vsnprintf.h"

#include <cstdio>

int qd_vsnprintf(char* buffer, size_t size, const char* format, va_list args) {
  int length = std::vsnprintf(buffer, size, format, args);
  // vsnprintf already terminates; the explicit zero also covers C libraries
  // that leave a cut text unterminated. With no buffer there is no last byte.
  if (buffer && size > 0) buffer[size - 1] = 0;
  return length;
}
