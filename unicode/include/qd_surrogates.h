/* Surrogate arithmetic between UTF-16 and UTF-32, text sizes in the other
 * width, and whole-text conversion between the two. Counts of (unsigned
 * long)-1 report failure. */
#ifndef QD_UNICODE_SURROGATES_H
#define QD_UNICODE_SURROGATES_H

#include "qd_unicode_export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Both tests look at the low 16 bits of their argument only. */
QD_UNICODE_EXPORT int qd_is_high_surrogate(unsigned int unit);
QD_UNICODE_EXPORT int qd_is_low_surrogate(unsigned int unit);

/* The code point of a surrogate pair; high itself when the two units are not
 * a high and a low surrogate. */
QD_UNICODE_EXPORT unsigned int qd_utf16c_to_utf32c(unsigned short high, unsigned short low);
/* The surrogates of a supplementary code point. Below U+10000 the high form
 * is the code point and the low form 0; above U+10FFFF, which no pair can
 * express, they are U+FFFD and 0. */
QD_UNICODE_EXPORT unsigned short qd_utf32c_to_high_utf16c(unsigned int codepoint);
QD_UNICODE_EXPORT unsigned short qd_utf32c_to_low_utf16c(unsigned int codepoint);

QD_UNICODE_EXPORT unsigned long qd_size_as_utf32(const unsigned short* text);
QD_UNICODE_EXPORT unsigned long qd_sizen_as_utf32(const unsigned short* text, unsigned long n);
/* A code point above U+10FFFF counts one unit, the U+FFFD it converts to. */
QD_UNICODE_EXPORT unsigned long qd_size_as_utf16(const unsigned int* text);
QD_UNICODE_EXPORT unsigned long qd_sizen_as_utf16(const unsigned int* text, unsigned long n);

/* At most n code points, the terminating zero included when it fits;
 * returns the code points written before the zero, or -1 at a high surrogate
 * without its low partner (what was written stays). */
QD_UNICODE_EXPORT unsigned long qd_utf16s_to_utf32s(unsigned int* destination,
                                                    const unsigned short* source, unsigned long n);
/* At most n units; returns the units written, the zero included when it was
 * written. A code point above U+10FFFF becomes U+FFFD; a pair that does not
 * fit in the room left ends the conversion. */
QD_UNICODE_EXPORT unsigned long qd_utf32s_to_utf16s(unsigned short* destination,
                                                    const unsigned int* source, unsigned long n);

#ifdef __cplusplus
}
#endif

#endif
