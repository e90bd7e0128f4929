// The matcher library's copy of Arabic_search (arabic_search.cpp, which the
// translator library compiles too and exports through qd_arabic_search.h)
// and the root test beneath its root mode. Hidden here: the matchers call
// them from inside the library.
#ifndef QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_SEARCH_H
#define QD_WSM_NAMES_VARIANTS_ARABIC_ARABIC_SEARCH_H

#include "qd_arabic_search_result.h"

// As declared in qd_arabic_search.h.
int Arabic_search(const unsigned short* text, int textLength, const unsigned short* pattern,
                  int patternLength, arabic_search_result* result, int index, int start,
                  int flags);

namespace QDNM {

// 1 when the word (wordLength units) is built on the root (rootLength
// radicals), else 0. Lengths below 1 give 0 for the word; null pointers are
// read only within their lengths.
int Match(const unsigned short* root, int rootLength, const unsigned short* word, int wordLength);

} // namespace QDNM

#endif
