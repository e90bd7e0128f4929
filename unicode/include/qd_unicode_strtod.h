/* The byte forms of the wide number parsers: they pass their arguments to
 * the C library's strtod, strtol and strtoul unchanged. These are this
 * library's own functions (C linkage), apart from the utilities' qd_strtod;
 * a file that needs both includes only one of the two headers. */
#ifndef QD_UNICODE_STRTOD_H
#define QD_UNICODE_STRTOD_H

#include "qd_unicode_export.h"

extern "C" {
QD_UNICODE_EXPORT double qd_strtod(const char* s, char** end);
QD_UNICODE_EXPORT long qd_strtol(const char* s, char** end, int base);
QD_UNICODE_EXPORT unsigned long qd_strtoul(const char* s, char** end, int base);
}

#endif
