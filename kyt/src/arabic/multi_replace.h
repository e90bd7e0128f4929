// Table-driven rewriting of a text: each entry replaces a pattern by a
// replacement, entries applied in table order, each over the whole text.
//
// A pattern of at least two units that ends with a blank is word-final: it
// matches its units without the blank, and only where the next unit ends a
// word (the end of the text, a line feed, a carriage return or a blank).
#ifndef KYT_ARABIC_MULTI_REPLACE_H
#define KYT_ARABIC_MULTI_REPLACE_H

#include "qd_gencstring.h"

namespace qd {
namespace kyt {
namespace internal {

// One entry: the pattern in units 0-9, the replacement in units 10-19, each
// NUL-padded (at most 9 significant units).
struct ARTranslateTble {
  char16_t units[20];
};

// Rewrites `text` in place by the `entries` entries of `table`; nothing
// happens for fewer than one entry.
//
// An ordinary pattern is replaced at every occurrence, left to right,
// resuming after each inserted replacement. A word-final match is replaced
// too; when the replacement ends with a blank that blank is dropped and the
// unit after the match stays, otherwise a blank after the match is removed,
// joining the replacement to the next word.
void MultiReplace(QD_UTIL::GenCStringU16& text, const ARTranslateTble* table, int entries);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
