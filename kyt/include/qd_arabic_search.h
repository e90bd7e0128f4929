// The search of an Arabic form in Arabic text that tolerates the usual
// orthographic variation: alef forms, the two yeh forms, tatweel, vowel
// marks present on one side only, white-space runs and ASCII case; and a
// root mode that finds the first word built on a consonantal root.
#ifndef QD_ARABIC_SEARCH_H
#define QD_ARABIC_SEARCH_H

#include "qd_arabic_search_result.h"
#include "qd_kyt_export.h"

// Searches `pattern` (patternLength units) in `text` (textLength units; no
// terminator needed) under the option bits ARABIC_SEARCH_* of `flags`.
// Forward searches try candidates from `start` to the end of the text;
// backward ones (ARABIC_SEARCH_BACKWARD) from index - 1 down to 0, for a
// match that ends at or before `index`. Returns 1 when found (result->start
// and result->end set), 0 when not, and -1 for an invalid call: a null
// result or one whose version is not 1, a null text or pattern, a length
// below 1, index below 0, start below index or beyond textLength, or in root
// mode a pattern longer than ARABIC_SEARCH_MAX_ROOT units. Only a match
// changes the result. Reentrant.
QD_KYT_EXPORT int Arabic_search(const unsigned short* text, int textLength,
                                const unsigned short* pattern, int patternLength,
                                arabic_search_result* result, int index, int start, int flags);

#endif
