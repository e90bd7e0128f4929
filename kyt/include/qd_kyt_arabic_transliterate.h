/*
 * Arabic script to Latin letters, one word or one text at a time, on caller
 * buffers of UTF-16 units.
 *
 * Every call counts the units the full output needs and returns that count,
 * whether or not they fit. A null output selects counting alone. With an
 * output of capacity c > 0 the call writes a prefix of the full output that
 * leaves room for a terminator, and terminates it; nothing is ever written at
 * or beyond output[c]. So a result at or above the capacity tells the caller
 * that the output was cut short.
 *
 * The engines keep their state on the stack. The process-wide object behind
 * ArabicTransliterate holds a letter table, a vocalised flag and a word hook
 * that the two setters change: set them before transliterating, not while
 * other threads transliterate. Calls with unchanged settings may run on any
 * number of threads at once.
 */
#ifndef QD_KYT_ARABIC_TRANSLITERATE_H
#define QD_KYT_ARABIC_TRANSLITERATE_H

#include <cstdint>

#include "qd_kyt_export.h"

/* Romanisation schemes of Arabic script. */
enum ARTRANS_SCHEME : int32_t {
  ARTRANS_SCHEME_FBIS = 0,
  ARTRANS_SCHEME_BGN = 1,
  ARTRANS_SCHEME_QUENDAL = 2,
  ARTRANS_SCHEME_IC = 3,
  ARTRANS_SCHEME_SATTS = 4,
  ARTRANS_SCHEME_BUCKWALTER = 5,
  ARTRANS_SCHEME_END = 6 /* marks the end of an enumeration of schemes */
};

/*
 * One word, NUL-terminated, by the FBIS (0) or BGN (1) letter rules. The
 * option bits 0x400 (never assimilate the article), 0x800 (a sukun before a
 * non-Arabic unit writes "-"), 0x2000, 0x4000 and 0x01000000 select variants
 * of the article and the elided lam. Returns the full count, or -1 for a null
 * word or another scheme.
 */
QD_KYT_EXPORT int ARTRANSGenericTransliterate(const uint16_t* word, uint16_t* output, int capacity,
                                              ARTRANS_SCHEME scheme, int options);

/* A code that changes the letter choices of the forward (MTS) engine:
 * 0/1 ain "c" or "`", 2/3 vocalised mode on or off, 4/5 khah "kh" or "x",
 * 6/7 ghain "gh" or "g". */
struct ArabicTransliterateOptions {
  int32_t code;
};

/*
 * A word hook: given a word (`length` units, at most 63) it may write a
 * vocalised spelling (Arabic script, which is then transliterated in turn)
 * or Latin text into `output` (`capacity` units) and return non-zero, with
 * the number of leading word units it accounts for in *consumed and the
 * number of units it wrote in *written. Returning 0 declines the word. The
 * engine trusts neither number beyond what it gave the hook.
 */
typedef int (*ArabicTransliterateWordHook)(const uint16_t* word, int length, uint16_t* output,
                                           int capacity, int* consumed, int* written,
                                           void* userData);

/*
 * The NUL-terminated `source` by the forward engine: scheme code 2 (and any
 * code other than 3 and 4) the MTS romanisation, 3 the USG1 scheme (the same
 * output), 4 the Persian rules. `options` are the MTS option bits: 0x80 no
 * underscores, 0x400 never assimilate the article, 0x800 no underscore at a
 * word end, 0x1000 underscores only between two letters that would read as
 * one, 0x2000 lenient hamza seats and single doubled digraphs, 0x10000 do
 * not consult the word hook. Returns the count; the Persian rules count one
 * more unit, for the terminator.
 */
QD_KYT_EXPORT unsigned ArabicTransliterate(const uint16_t* source, uint16_t* output, int capacity,
                                           int scheme, void* userData, int options);

/* Installs the word hook of ArabicTransliterate (null removes it); returns
 * the previous one. */
QD_KYT_EXPORT ArabicTransliterateWordHook
SetArabicTransliterateWordHook(ArabicTransliterateWordHook hook);

/* Applies `count` option codes in order to the engine of ArabicTransliterate;
 * stops at the first code above 7 and returns false, the codes before it
 * staying applied. */
QD_KYT_EXPORT bool ArabicReverseTransliterateSetOptions(int count,
                                                        const ArabicTransliterateOptions* options);

#endif
