/* The library's portable wide-character string functions, in 16-bit (_16,
 * UTF-16) and 32-bit (_32, UTF-32) forms. They follow the C library's
 * functions of the same stem, with these differences: comparisons return
 * exactly -1, 0 or 1 and order units as unsigned numbers; a character that
 * does not fit the unit width is never found by the string searches;
 * qd_wcsstr_* of an empty text is null even for an empty pattern; collation
 * is the order of unit values; the number parsers read ASCII only. */
#ifndef QD_UNICODE_WIDE_STRING_H
#define QD_UNICODE_WIDE_STRING_H

#include <ctime>

#include "qd_unicode_export.h"

extern "C" {

/* Strings and memory. */
QD_UNICODE_EXPORT unsigned long qd_wcslen_16(const unsigned short* s);
QD_UNICODE_EXPORT unsigned long qd_wcslen_32(const unsigned int* s);
QD_UNICODE_EXPORT unsigned short* qd_wcscpy_16(unsigned short* d, const unsigned short* s);
QD_UNICODE_EXPORT unsigned int* qd_wcscpy_32(unsigned int* d, const unsigned int* s);
QD_UNICODE_EXPORT unsigned short* qd_wcsncpy_16(unsigned short* d, const unsigned short* s,
                                                unsigned long n);
QD_UNICODE_EXPORT unsigned int* qd_wcsncpy_32(unsigned int* d, const unsigned int* s,
                                              unsigned long n);
QD_UNICODE_EXPORT unsigned short* qd_wcscat_16(unsigned short* d, const unsigned short* s);
QD_UNICODE_EXPORT unsigned int* qd_wcscat_32(unsigned int* d, const unsigned int* s);
QD_UNICODE_EXPORT unsigned short* qd_wcsncat_16(unsigned short* d, const unsigned short* s,
                                                unsigned long n);
QD_UNICODE_EXPORT unsigned int* qd_wcsncat_32(unsigned int* d, const unsigned int* s,
                                              unsigned long n);
QD_UNICODE_EXPORT int qd_wcscmp_16(const unsigned short* a, const unsigned short* b);
QD_UNICODE_EXPORT int qd_wcscmp_32(const unsigned int* a, const unsigned int* b);
QD_UNICODE_EXPORT int qd_wcsncmp_16(const unsigned short* a, const unsigned short* b,
                                    unsigned long n);
QD_UNICODE_EXPORT int qd_wcsncmp_32(const unsigned int* a, const unsigned int* b, unsigned long n);
QD_UNICODE_EXPORT int qd_wcscoll_16(const unsigned short* a, const unsigned short* b);
QD_UNICODE_EXPORT int qd_wcscoll_32(const unsigned int* a, const unsigned int* b);
QD_UNICODE_EXPORT unsigned long qd_wcsxfrm_16(unsigned short* d, const unsigned short* s,
                                              unsigned long n);
QD_UNICODE_EXPORT unsigned long qd_wcsxfrm_32(unsigned int* d, const unsigned int* s,
                                              unsigned long n);
QD_UNICODE_EXPORT unsigned short* qd_wcschr_16(const unsigned short* s, int c);
QD_UNICODE_EXPORT unsigned int* qd_wcschr_32(const unsigned int* s, int c);
QD_UNICODE_EXPORT unsigned short* qd_wcsrchr_16(const unsigned short* s, int c);
QD_UNICODE_EXPORT unsigned int* qd_wcsrchr_32(const unsigned int* s, int c);
QD_UNICODE_EXPORT unsigned long qd_wcsspn_16(const unsigned short* s, const unsigned short* set);
QD_UNICODE_EXPORT unsigned long qd_wcsspn_32(const unsigned int* s, const unsigned int* set);
QD_UNICODE_EXPORT unsigned long qd_wcscspn_16(const unsigned short* s, const unsigned short* set);
QD_UNICODE_EXPORT unsigned long qd_wcscspn_32(const unsigned int* s, const unsigned int* set);
QD_UNICODE_EXPORT unsigned short* qd_wcspbrk_16(const unsigned short* s, const unsigned short* set);
QD_UNICODE_EXPORT unsigned int* qd_wcspbrk_32(const unsigned int* s, const unsigned int* set);
QD_UNICODE_EXPORT unsigned short* qd_wcsstr_16(const unsigned short* s, const unsigned short* sub);
QD_UNICODE_EXPORT unsigned int* qd_wcsstr_32(const unsigned int* s, const unsigned int* sub);
/* Released with the C library's free; null when memory is exhausted. */
QD_UNICODE_EXPORT unsigned short* qd_wcsdup_16(const unsigned short* s);
QD_UNICODE_EXPORT unsigned int* qd_wcsdup_32(const unsigned int* s);
/* The 16-bit form compares only the low 16 bits of c. */
QD_UNICODE_EXPORT unsigned short* qd_wmemchr_16(const unsigned short* s, int c, unsigned long n);
QD_UNICODE_EXPORT unsigned int* qd_wmemchr_32(const unsigned int* s, int c, unsigned long n);
QD_UNICODE_EXPORT int qd_wmemcmp_16(const unsigned short* a, const unsigned short* b,
                                    unsigned long n);
QD_UNICODE_EXPORT int qd_wmemcmp_32(const unsigned int* a, const unsigned int* b, unsigned long n);
QD_UNICODE_EXPORT unsigned short* qd_wmemcpy_16(unsigned short* d, const unsigned short* s,
                                                unsigned long n);
QD_UNICODE_EXPORT unsigned int* qd_wmemcpy_32(unsigned int* d, const unsigned int* s,
                                              unsigned long n);
QD_UNICODE_EXPORT unsigned short* qd_wmemmove_16(unsigned short* d, const unsigned short* s,
                                                 unsigned long n);
QD_UNICODE_EXPORT unsigned int* qd_wmemmove_32(unsigned int* d, const unsigned int* s,
                                               unsigned long n);
QD_UNICODE_EXPORT unsigned short* qd_wmemset_16(unsigned short* d, int c, unsigned long n);
QD_UNICODE_EXPORT unsigned int* qd_wmemset_32(unsigned int* d, int c, unsigned long n);

/* Tokenizing; the position is kept per thread. */
QD_UNICODE_EXPORT unsigned short* qd_wcstok_16(unsigned short* s, const unsigned short* delimiters);

/* Comparison without case, through the uppercase mapping. */
QD_UNICODE_EXPORT int qd_wcscasecmp_16(const unsigned short* a, const unsigned short* b);
QD_UNICODE_EXPORT int qd_wcscasecmp_32(const unsigned int* a, const unsigned int* b);
QD_UNICODE_EXPORT int qd_wcsncasecmp_16(const unsigned short* a, const unsigned short* b,
                                        unsigned long n);
QD_UNICODE_EXPORT int qd_wcsncasecmp_32(const unsigned int* a, const unsigned int* b,
                                        unsigned long n);

/* Classification of any code point by the library's character tests; 1 or
 * 0. Class numbers: 1 alnum, 2 alpha, 3 cntrl, 4 digit, 5 graph, 6 lower,
 * 7 print, 8 punct, 9 space, 10 upper, 11 xdigit. */
QD_UNICODE_EXPORT int qd_iswalnum_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswalpha_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswcntrl_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswdigit_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswgraph_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswlower_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswprint_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswpunct_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswspace_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswupper_16(unsigned int c);
QD_UNICODE_EXPORT int qd_iswxdigit_16(unsigned int c);
/* The class number of a name (case matters), 0 when unknown. */
QD_UNICODE_EXPORT int qd_wctype_16(const char* name);
QD_UNICODE_EXPORT int qd_iswctype_16(unsigned int c, int classNumber);

/* Mapping. Mapping numbers: 1 and 4 lowercase, 2 and 3 uppercase,
 * 5 fullwidth, 6 halfwidth, 7 katakana, 8 hiragana. */
QD_UNICODE_EXPORT unsigned int qd_towlower_16(unsigned int c);
QD_UNICODE_EXPORT unsigned int qd_towlower_32(unsigned int c);
QD_UNICODE_EXPORT unsigned int qd_towupper_16(unsigned int c);
QD_UNICODE_EXPORT unsigned int qd_towupper_32(unsigned int c);
/* The mapping number of a name (case ignored), 0 when unknown. */
QD_UNICODE_EXPORT int qd_wctrans_16(const char* name);
QD_UNICODE_EXPORT unsigned int qd_towctrans_16(unsigned int c, int mapping);

/* Numbers: leading white space is skipped, then ASCII sign, letters and
 * digits (at most 127 units) go to the C library's function; end (when not
 * null) is set behind what it converted. */
QD_UNICODE_EXPORT long qd_wcstol_16(const unsigned short* s, unsigned short** end, int base);
QD_UNICODE_EXPORT long qd_wcstol_32(const unsigned int* s, unsigned int** end, int base);
QD_UNICODE_EXPORT unsigned long qd_wcstoul_16(const unsigned short* s, unsigned short** end,
                                              int base);
QD_UNICODE_EXPORT unsigned long qd_wcstoul_32(const unsigned int* s, unsigned int** end, int base);
/* Reads only "+-0123456789.eE": no hexadecimal, infinity or NaN forms. */
QD_UNICODE_EXPORT double qd_wcstod_16(const unsigned short* s, unsigned short** end);
QD_UNICODE_EXPORT double qd_wcstod_32(const unsigned int* s, unsigned int** end);

/* Time: one unit after each '%' (no flags or modifiers); the number of units
 * before the terminating zero, or 0 when an expansion does not fit. size
 * must be at least 1. */
QD_UNICODE_EXPORT unsigned long qd_wcsftime_16(unsigned short* d, unsigned long size,
                                               const unsigned short* format, const struct tm* time);
QD_UNICODE_EXPORT unsigned long qd_wcsftime_32(unsigned int* d, unsigned long size,
                                               const unsigned int* format, const struct tm* time);
QD_UNICODE_EXPORT unsigned long qd_strftime_16(char* d, unsigned long size, const char* format,
                                               const struct tm* time);
}

#endif
