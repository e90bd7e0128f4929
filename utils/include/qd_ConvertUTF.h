// Converters between the Unicode encoding forms UTF-8, UTF-16 and UTF-32,
// and the UTF-8 validity tests.
//
// Every converter takes the caller's source and target cursors by pointer,
// an exclusive end for each, and a mode flag. On return both cursors stand
// just after the last character converted, so that after a stop the source
// cursor points at the character that was not converted. Output written
// before a stop stays in the target. Nothing allocates, nothing keeps state.
//
// Units are native-endian: UTF-8 in unsigned char, UTF-16 in unsigned short,
// UTF-32 in unsigned int (except the source of qd_ConvertUTF32XEtoUTF16,
// which is in the opposite byte order).
#ifndef QD_CONVERTUTF_H
#define QD_CONVERTUTF_H

#include <cstddef>

#include "qd_utils_export.h"

// Result codes of the converters (plain int).
enum {
  conversionOK = 0,    // the whole source was converted
  sourceExhausted = 1, // the source ends inside a character
  targetExhausted = 2, // the next character does not fit into the target
  sourceIllegal = 3    // the source holds an illegal sequence or value
};

// Mode flags (plain int). Any value other than strictConversion is lenient.
enum { strictConversion = 0, lenientConversion = 1 };

// Number of continuation bytes announced by each lead byte (0 for 00..BF,
// 1 for C0..DF, 2 for E0..EF, 3 for F0..F7, 4 for F8..FB, 5 for FC..FF).
extern QD_UTILS_EXPORT const unsigned char trailingBytesForUTF8[256];

// Subtracted from the accumulated value (value * 64 + byte for each byte) of
// a sequence of 1 to 6 bytes to give its code point.
extern QD_UTILS_EXPORT const unsigned int offsetsFromUTF8[6];

QD_UTILS_EXPORT int qd_ConvertUTF8toUTF16(const unsigned char** sourceStart,
                                          const unsigned char* sourceEnd,
                                          unsigned short** targetStart, unsigned short* targetEnd,
                                          int flags);

QD_UTILS_EXPORT int qd_ConvertUTF16toUTF8(const unsigned short** sourceStart,
                                          const unsigned short* sourceEnd,
                                          unsigned char** targetStart, unsigned char* targetEnd,
                                          int flags);

QD_UTILS_EXPORT int qd_ConvertUTF8toUTF32(const unsigned char** sourceStart,
                                          const unsigned char* sourceEnd,
                                          unsigned int** targetStart, unsigned int* targetEnd,
                                          int flags);

QD_UTILS_EXPORT int qd_ConvertUTF32toUTF8(const unsigned int** sourceStart,
                                          const unsigned int* sourceEnd,
                                          unsigned char** targetStart, unsigned char* targetEnd,
                                          int flags);

QD_UTILS_EXPORT int qd_ConvertUTF16toUTF32(const unsigned short** sourceStart,
                                           const unsigned short* sourceEnd,
                                           unsigned int** targetStart, unsigned int* targetEnd,
                                           int flags);

QD_UTILS_EXPORT int qd_ConvertUTF32toUTF16(const unsigned int** sourceStart,
                                           const unsigned int* sourceEnd,
                                           unsigned short** targetStart, unsigned short* targetEnd,
                                           int flags);

// qd_ConvertUTF32toUTF16 for UTF-32 data of the opposite byte order: every
// source unit has its four bytes reversed before it is examined.
QD_UTILS_EXPORT int qd_ConvertUTF32XEtoUTF16(const unsigned int** sourceStart,
                                             const unsigned int* sourceEnd,
                                             unsigned short** targetStart,
                                             unsigned short* targetEnd, int flags);

// True when the sequence announced by the lead byte at `source` fits before
// `sourceEnd` and is legal UTF-8 (no overlong form, no encoded surrogate,
// nothing above U+10FFFF, no 5- or 6-byte form). An empty range is false.
QD_UTILS_EXPORT bool qd_isLegalUTF8Sequence(const unsigned char* source,
                                            const unsigned char* sourceEnd);

// True when the `length` bytes are a concatenation of legal sequences, none
// running past the end. An empty text is legal; a zero byte is legal.
QD_UTILS_EXPORT bool qd_isUTF8String(const unsigned char* text, size_t length);

#endif
