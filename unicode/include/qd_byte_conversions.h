/* Whole-text conversions between a byte encoding of the registry and 16-bit
 * or 32-bit text, in the manner of wcstombs and mbstowcs.
 *
 * Each reads its source up to the zero unit (not converted) and writes at
 * most capacity units into the destination, dropping the rest; a zero unit
 * follows the output while room remains and is not counted. With a null
 * destination nothing is written and the count is the size a destination
 * would need. The count goes to *count (which may be null in the long
 * forms' place only through the short forms) and is returned, except that
 * the all-ones value is returned when any character did not convert
 * faithfully (its substitute is in the output), when the encoding or the
 * text is null, or when the encoding cannot serve the direction. */
#ifndef QD_UNICODE_BYTE_CONVERSIONS_H
#define QD_UNICODE_BYTE_CONVERSIONS_H

#include "qd_unicode_export.h"

class CharEncoding;

extern "C" {

QD_UNICODE_EXPORT unsigned long qd_wcstombs_s_16(char* destination, unsigned long* count,
                                                 const unsigned short* text, unsigned long capacity,
                                                 const CharEncoding* encoding);
QD_UNICODE_EXPORT unsigned long qd_wcstombs_16(char* destination, const unsigned short* text,
                                               unsigned long capacity,
                                               const CharEncoding* encoding);
QD_UNICODE_EXPORT unsigned long qd_mbstowcs_s_16(unsigned short* destination, unsigned long* count,
                                                 const char* text, unsigned long capacity,
                                                 const CharEncoding* encoding);
QD_UNICODE_EXPORT unsigned long qd_mbstowcs_16(unsigned short* destination, const char* text,
                                               unsigned long capacity,
                                               const CharEncoding* encoding);

QD_UNICODE_EXPORT unsigned long qd_wcstombs_s_32(char* destination, unsigned long* count,
                                                 const unsigned int* text, unsigned long capacity,
                                                 const CharEncoding* encoding);
QD_UNICODE_EXPORT unsigned long qd_wcstombs_32(char* destination, const unsigned int* text,
                                               unsigned long capacity,
                                               const CharEncoding* encoding);
QD_UNICODE_EXPORT unsigned long qd_mbstowcs_s_32(unsigned int* destination, unsigned long* count,
                                                 const char* text, unsigned long capacity,
                                                 const CharEncoding* encoding);
QD_UNICODE_EXPORT unsigned long qd_mbstowcs_32(unsigned int* destination, const char* text,
                                               unsigned long capacity,
                                               const CharEncoding* encoding);

/* The byte encoding of that name (compared as the registry compares names),
 * or null. */
QD_UNICODE_EXPORT CharEncoding* qd_get_encoding_id(const char* name);
}

// The byte order of the machine the library runs on.
class QD_UNICODE_EXPORT PlatformByteOrder {
 public:
  static bool IsBigEndian();
};

#endif
