// Plain functions on zero-terminated strings of 16-bit units (UTF-16 code
// units) and of 32-bit units, and the conversions between UTF-8 and UTF-16
// into caller buffers.
//
// The string functions check nothing: null pointers, missing terminators and
// too-small targets are the caller's responsibility. Lengths and capacities
// are counted in units of the buffer they describe, never in bytes of a wider
// unit.
#ifndef QD_XWCHAR_H
#define QD_XWCHAR_H

#include <cstddef>

#include "qd_utils_export.h"

// --- 16-bit strings ------------------------------------------------------

// Number of units before the first zero unit.
QD_UTILS_EXPORT size_t qd_xwcslen(const unsigned short* s);
// -1, 0 or 1; units compare as unsigned numbers; a string that ends first is
// smaller.
QD_UTILS_EXPORT int qd_xwcscmp(const unsigned short* a, const unsigned short* b);
// As qd_xwcscmp over at most n units; 0 when n is 0.
QD_UTILS_EXPORT int qd_xwcsncmp(const unsigned short* a, const unsigned short* b, size_t n);
// Writes exactly n units: those of src up to its terminator, then zero units.
// No terminator is added when src has n or more units. Returns dst.
QD_UTILS_EXPORT unsigned short* qd_xwcsncpy(unsigned short* dst, const unsigned short* src,
                                            size_t n);
// Copies src with its terminator. Returns dst.
QD_UTILS_EXPORT unsigned short* qd_xwcscpy(unsigned short* dst, const unsigned short* src);
// Copies src with its terminator over the terminator of dst. Returns dst.
QD_UTILS_EXPORT unsigned short* qd_xwcscat(unsigned short* dst, const unsigned short* src);

// --- 32-bit strings (the same operations) ----------------------------------

QD_UTILS_EXPORT size_t qd_lcslen(const unsigned int* s);
QD_UTILS_EXPORT int qd_lcscmp(const unsigned int* a, const unsigned int* b);
QD_UTILS_EXPORT int qd_lcsncmp(const unsigned int* a, const unsigned int* b, size_t n);
QD_UTILS_EXPORT unsigned int* qd_lcsncpy(unsigned int* dst, const unsigned int* src, size_t n);
QD_UTILS_EXPORT unsigned int* qd_lcscpy(unsigned int* dst, const unsigned int* src);
QD_UTILS_EXPORT unsigned int* qd_lcscat(unsigned int* dst, const unsigned int* src);

// --- UTF-8 <-> UTF-16 into caller buffers ------------------------------------
//
// All four convert leniently and stop silently: at the first illegal or
// cut-off UTF-8 sequence, and at the first character that does not fit. A
// character is written whole or not at all; no replacement character is ever
// produced. An unpaired surrogate in UTF-16 becomes the 3-byte form of its own
// value; a high surrogate as the last source unit is dropped.

// Converts `sourceLength` UTF-8 bytes into at most capacity - 1 units and
// terminates the result. A zero byte is a character like any other. With a
// capacity of 0 nothing is written. Returns target.
QD_UTILS_EXPORT unsigned short* qd_xutf8toutf16n(unsigned short* target, size_t capacity,
                                                 const char* source, size_t sourceLength);

// qd_xutf8toutf16n for a zero-terminated source (note the argument order).
QD_UTILS_EXPORT unsigned short* qd_xutf8toutf16(unsigned short* target, const char* source,
                                                size_t capacity);

// Converts the zero-terminated UTF-16 source into at most capacity - 1 bytes
// and terminates the result. With a capacity of 0 nothing is written.
// Returns target.
QD_UTILS_EXPORT char* qd_xutf16toutf8(char* target, const unsigned short* source, size_t capacity);

// Converts exactly `sourceLength` units into the whole target capacity and
// returns the number of bytes written; no terminator is written. *truncated
// becomes true only when the conversion stopped because the target was full
// (a final lone high surrogate is dropped without setting it). `truncated`
// may be null.
QD_UTILS_EXPORT size_t qd_xutf16toutf8_lengths(char* target, size_t capacity,
                                               const unsigned short* source, size_t sourceLength,
                                               bool* truncated);

#endif
