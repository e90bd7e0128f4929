// The translator library's Arabic_search: its interface names the search
// for its callers, and the utilities, which the matcher library shares,
// implement it.
#include "qd_arabic_search.h"

#include "qd_arabic_orthographic_search.h"

int Arabic_search(const unsigned short* text, int textLength, const unsigned short* pattern,
                  int patternLength, arabic_search_result* result, int index, int start,
                  int flags) {
  return QD_UTIL::Arabic_search(text, textLength, pattern, patternLength, result, index, start,
                                flags);
}
