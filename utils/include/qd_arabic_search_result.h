// The search record and option bits of Arabic_search, the search of an
// Arabic form in Arabic text that tolerates orthographic variation. The
// utilities implement it (qd_arabic_orthographic_search.h) and the
// translator library exports it (qd_arabic_search.h); this header holds what
// both declarations share.
#ifndef QD_ARABIC_SEARCH_RESULT_H
#define QD_ARABIC_SEARCH_RESULT_H

// The caller sets version to 1; start (first unit) and end (one past the
// last unit) of the match are written only when a match is found.
struct arabic_search_result {
  int version;
  int start;
  int end;
};

// Option bits of Arabic_search.
constexpr int ARABIC_SEARCH_BACKWARD = 0x1;       // candidates from index - 1 down to 0
constexpr int ARABIC_SEARCH_IGNORE_CASE = 0x2;    // ASCII letters in either case
constexpr int ARABIC_SEARCH_SKIP_MARKS = 0x10000; // vowel marks on one side only
constexpr int ARABIC_SEARCH_ROOT = 0x20000;       // the pattern is a consonantal root
constexpr int ARABIC_SEARCH_ANCHORED = 0x40000;   // only a match at the first candidate
constexpr int ARABIC_SEARCH_WHOLE_END = 0x80000;  // the match ends the text or meets white space

// The longest pattern that root mode accepts.
constexpr int ARABIC_SEARCH_MAX_ROOT = 20;

#endif
