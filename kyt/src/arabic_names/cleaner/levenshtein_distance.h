// The edit distance of the word-list mechanism: insertions, deletions and
// substitutions cost 1, and so does a trade of two neighbouring characters,
// except when the pair stands at the first two positions of either text,
// where the trade costs 2 (two substitutions).
#ifndef KYT_ARABIC_NAMES_CLEANER_LEVENSHTEIN_DISTANCE_H
#define KYT_ARABIC_NAMES_CLEANER_LEVENSHTEIN_DISTANCE_H

#include "qd_ustring.h"

namespace QD_VORLIX {

// In UTF-16 units. Any lengths: the counts are kept in cells as wide as a
// text length, and only three rows of the matrix are held at a time.
int lev_distance(const qd_ustring& s, const qd_ustring& t);

} // namespace QD_VORLIX

#endif
