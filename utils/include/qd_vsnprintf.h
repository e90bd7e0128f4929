// vsnprintf that always leaves a terminated buffer.
#ifndef QD_VSNPRINTF_H
#define QD_VSNPRINTF_H

#include "qd_utils_export.h"

#include <cstdarg>
#include <cstddef>

// Formats like vsnprintf and always writes a zero byte into the last byte of
// the buffer; with size 0 nothing is written. Returns vsnprintf's result, the
// length that the full text would have.
QD_UTILS_EXPORT int qd_vsnprintf(char* buffer, size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

#endif
