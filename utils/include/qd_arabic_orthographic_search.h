// The search of an Arabic form in Arabic text that tolerates the usual
// orthographic variation (alef forms, the two yeh forms, tatweel, vowel
// marks present on one side only, white-space runs and ASCII case), and the
// root test beneath its root mode. The utilities hold it because the
// matcher library calls it and the translator library exports it
// (qd_arabic_search.h), and it needs nothing of either.
#ifndef QD_ARABIC_ORTHOGRAPHIC_SEARCH_H
#define QD_ARABIC_ORTHOGRAPHIC_SEARCH_H

#include "qd_arabic_search_result.h"
#include "qd_utils_export.h"

namespace QD_UTIL {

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
QD_UTILS_EXPORT int Arabic_search(const unsigned short* text, int textLength,
                                  const unsigned short* pattern, int patternLength,
                                  arabic_search_result* result, int index, int start, int flags);

// 1 when the word (wordLength units) is built on the root (rootLength
// radicals), else 0; a null pointer or a length below 1 gives 0.
QD_UTILS_EXPORT int Match(const unsigned short* root, int rootLength, const unsigned short* word,
                          int wordLength);

} // namespace QD_UTIL

#endif
