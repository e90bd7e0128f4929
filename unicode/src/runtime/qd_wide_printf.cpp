// The buffer forms of formatted printing: a fixed-buffer sink behind the
// printf engine.
#include "qd_wide_printf.h"

#include <climits>

#include "char_sink.h"
#include "printf_engine.h"

namespace {

long capacity_of(unsigned long size) {
  return size > LONG_MAX ? LONG_MAX : static_cast<long>(size);
}

template <class Sink, class T>
int print_into(T* buffer, unsigned long size, const T* format, va_list args) {
  Sink sink(buffer, buffer != nullptr ? capacity_of(size) : 0);
  PrintfEngine engine;
  int result = engine(sink, format, args);
  // Terminated behind the text, or at the last unit when the text was cut,
  // so the buffer always holds a terminated string.
  if (buffer != nullptr && size > 0 && result >= 0)
    buffer[static_cast<unsigned long>(result) < size ? result : size - 1] = 0;
  return result;
}

} // namespace

extern "C" {

int qd_vswprintf_16(unsigned short* buffer, unsigned long size, const unsigned short* format,
                    va_list args) {
  return print_into<BufferChar16Sink>(buffer, size, format, args);
}

int qd_vswprintf_32(unsigned int* buffer, unsigned long size, const unsigned int* format,
                    va_list args) {
  return print_into<BufferChar32Sink>(buffer, size, format, args);
}

int qd_swprintf_16(unsigned short* buffer, unsigned long size, const unsigned short* format, ...) {
  va_list args;
  va_start(args, format);
  int result = qd_vswprintf_16(buffer, size, format, args);
  va_end(args);
  return result;
}

int qd_swprintf_32(unsigned int* buffer, unsigned long size, const unsigned int* format, ...) {
  va_list args;
  va_start(args, format);
  int result = qd_vswprintf_32(buffer, size, format, args);
  va_end(args);
  return result;
}
}
