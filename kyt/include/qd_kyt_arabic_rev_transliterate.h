/*
 * Latin romanisations of Arabic-script names back into Arabic script, and
 * BGN romanisations into vocalised Arabic, on caller buffers of UTF-16 units.
 *
 * The process-wide object behind ArabicRevTransliterate holds option codes
 * and a word hook that the two setters change: set them before converting,
 * not while other threads convert.
 */
#ifndef QD_KYT_ARABIC_REV_TRANSLITERATE_H
#define QD_KYT_ARABIC_REV_TRANSLITERATE_H

#include <cstdint>

#include "qd_kyt_arabic_transliterate.h"
#include "qd_kyt_export.h"

/*
 * A word hook of the Latin-to-Arabic engine (scheme 2): given the Arabic
 * text of a word (NUL-terminated; `length` is -1) it may write a replacement
 * into `output` (`capacity` units, 50) and return non-zero, with the number
 * of leading word units replaced in *replaced and the units written in
 * *produced. The engine clamps both numbers to what it offered and keeps the
 * word as converted when the replacement would not fit the output.
 */
typedef int (*ArabicReverseWordHook)(const uint16_t* word, int length, uint16_t* output,
                                     int capacity, int* replaced, int* produced, void* userData);

/*
 * The NUL-terminated Latin `source` into Arabic script: scheme 0 generic
 * Arabic, 1 Pashto, 2 the vocalised romanisation with hyphenated articles,
 * 3 Persian. `output` holds `capacity` units plus the terminator. Option
 * bits: 0x1 doubled letters read as one, 0x2 presentation forms, 0x8 shadda
 * on doubled letters, 0x20 vocalised output, 0x40 no sukun on the article
 * before a vowel and tanwin as alef then fathatan, 0x80 no wasla before an
 * initial cluster, 0x100 sukun on long vowels, 0x200 plain alef in the
 * article, 0x800 no final sukun (a trailing hyphen writes one), 0x10000 the
 * text does not begin a word. Returns 1, or 0 for an unknown scheme (the
 * output is then empty).
 */
QD_KYT_EXPORT int ArabicRevTransliterate(const uint16_t* source, uint16_t* output, int capacity,
                                         int scheme, void* userData, int flags);

/* Option codes of the engine of ArabicRevTransliterate: 2 writes word-final
 * aw and uw as long vowels, 3 undoes it, 0 and 1 are accepted. Returns 0 at
 * the first other code (the codes before it stay applied), 1 otherwise. */
QD_KYT_EXPORT int ArabicTransliterateSetOptions(int count,
                                                const ArabicTransliterateOptions* options);

/* Installs the word hook of ArabicRevTransliterate (null removes it);
 * returns the previous one. */
QD_KYT_EXPORT ArabicReverseWordHook
SetArabicReverseTransliterateWordHook(ArabicReverseWordHook hook);

/*
 * A BGN romanisation into vocalised Arabic script: at most capacity - 1
 * units and a terminator; returns the units written (0, writing nothing,
 * for a capacity of 0 or less). English geographic words stay in Latin
 * (lower case) and set *english (which may be null).
 */
QD_KYT_EXPORT int BGNToMSA(const uint16_t* source, uint16_t* destination, int capacity,
                           bool* english);

/* BGNToMSA on UTF-8 text. The result (at most 249 bytes, cut at a whole
 * character) lives in a buffer of the calling thread, valid until that
 * thread's next call. */
QD_KYT_EXPORT const char* BGNToMSAU8(const char* source, bool* english);

/* NUL-terminated UTF-8 into at most capacity - 1 UTF-16 units and a
 * terminator; returns the units written, 0 (nothing written) for a capacity
 * of 0 or less. */
QD_KYT_EXPORT int UTF8ToUCS2(const char* source, uint16_t* destination, int capacity);

/* NUL-terminated UTF-16 into at most capacity - 1 UTF-8 bytes (whole
 * characters) and a terminator; returns the bytes written, 0 (nothing
 * written) for a capacity of 0 or less. */
QD_KYT_EXPORT int UCS2ToUTF8(const uint16_t* source, char* destination, int capacity);

#endif
