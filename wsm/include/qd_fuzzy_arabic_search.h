// The search of a romanised name (Latin letters or katakana) in Arabic text
// by sound. Each word is reduced to its phonic signature, the sequence of
// consonant classes of its letters; a pattern word matches an Arabic word
// with the same signature, and the score (1 to 4 per word) grades how well
// the first letters agree. Patronymic prefixes (abu, bin, abd-ul and their
// katakana spellings) count as words of their own. Works on UTF-16 code
// units; keeps no state between calls.
#ifndef QD_FUZZY_ARABIC_SEARCH_H
#define QD_FUZZY_ARABIC_SEARCH_H

#include "qd_wsm_export.h"

// The caller sets mode to 1; score, start (first unit) and end (one past the
// last unit) of the match are written only when a match is found.
struct fuzzy_search_result {
  int mode;
  int score;
  int start;
  int end;
};

// Flags of fuzzy_Arabic_match (multi-word patterns).
inline constexpr int FUZZY_ARABIC_WHOLE =
    0x1; // the first Arabic word must match and the match end the text
inline constexpr int FUZZY_ARABIC_PREFIX = 0x2; // a match of the first pattern words is enough
inline constexpr int FUZZY_ARABIC_PARTIAL_END =
    0x4; // with WHOLE: the text may end before the pattern
inline constexpr int FUZZY_ARABIC_KATAKANA =
    0x100; // katakana classes for the Arabic letters (added for katakana patterns)

// Finds the pattern (patternLength units) in the text (textLength units).
// [before, after) is normally the span of a previous match: forward
// searches (backward = 0) start at after, backward ones end at before.
// Returns 1 when found (result filled), 0 when not, and -1 for an invalid
// call: a null result or one whose mode is not 1, a null text or pattern, a
// length below 1, or not 0 <= before <= after <= textLength.
QD_WSM_EXPORT int fuzzy_Arabic_search(const unsigned short* text, int textLength,
                                      const unsigned short* pattern, int patternLength,
                                      fuzzy_search_result* result, int before, int after,
                                      int backward);

// Matches the pattern word by word against consecutive Arabic words of the
// text, forward from its start, under the FUZZY_ARABIC_* flags. The same
// argument checks as fuzzy_Arabic_search (-1); 1 when found, 0 when not.
QD_WSM_EXPORT int fuzzy_Arabic_match(const unsigned short* text, int textLength,
                                     const unsigned short* pattern, int patternLength,
                                     fuzzy_search_result* result, int flags);

#endif
