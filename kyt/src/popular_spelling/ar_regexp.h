// Two small matchers for the name particles of popular Latin spellings of
// Arabic names (Abd, Abu, Bin, the article, ad-Din, Allah): `ar_regexp`
// anchors a pattern at the start of a text, `ar_tail_regexp` at its end.
// Both return how many text characters the match covers, 0 for no match.
//
// Patterns are zero-terminated ASCII: literals, "x?" (an optional literal),
// "[...]" (one of the listed characters; no ranges or negation) and "[...]?",
// one group "(alt|alt|...)" of literal alternatives where the first that
// matches wins, and, for the start matcher only, "$" (the end of the text).
// Neither matcher backtracks: an optional element that consumed a character
// keeps it, and a group stays with the first alternative that matched. Text
// characters are compared with pattern characters by value, so no character
// outside ASCII ever matches.
//
// Plain functions without state or allocation; neither reads before the
// start or past the end of the text or the pattern, whatever the pattern.
#ifndef KYT_POPULAR_SPELLING_AR_REGEXP_H
#define KYT_POPULAR_SPELLING_AR_REGEXP_H

#include <cstdint>

#include "qd_ustring.h"

// The characters matched from position 0; 0 also for an empty pattern and
// for a match that consumes nothing.
uint32_t ar_regexp(const qd_ustring& text, const char* pattern);

// The characters matched at the end of the text, the pattern read from its
// last element back (group alternatives from the last one).
uint32_t ar_tail_regexp(const qd_ustring& text, const char* pattern);

#endif
