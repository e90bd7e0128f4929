/* Formatted printing into wide buffers through the library's printf engine.
 * They return the number of units the format produced and write a zero unit
 * behind them when that count lies inside the buffer; what does not fit the
 * buffer of size units is dropped and the last unit of the buffer becomes the
 * terminator. -1 when a width, precision or the total does not fit an int. */
#ifndef QD_UNICODE_WIDE_PRINTF_H
#define QD_UNICODE_WIDE_PRINTF_H

#include <cstdarg>

#include "qd_unicode_export.h"

extern "C" {

QD_UNICODE_EXPORT int qd_swprintf_16(unsigned short* buffer, unsigned long size,
                                     const unsigned short* format, ...);
QD_UNICODE_EXPORT int qd_swprintf_32(unsigned int* buffer, unsigned long size,
                                     const unsigned int* format, ...);
QD_UNICODE_EXPORT int qd_vswprintf_16(unsigned short* buffer, unsigned long size,
                                      const unsigned short* format, va_list args);
QD_UNICODE_EXPORT int qd_vswprintf_32(unsigned int* buffer, unsigned long size,
                                      const unsigned int* format, va_list args);
}

#endif
