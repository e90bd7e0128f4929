// Capital (or small) initials for Latin output: the first ASCII letter of a
// name, or of each of its tokens, changed by the C library's toupper or
// tolower under the process's locale.
#ifndef KYT_TRANSLIT_LATIN_CAPITALIZATION_H
#define KYT_TRANSLIT_LATIN_CAPITALIZATION_H

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Walks the NFD of the text up to the first '(' or ASCII letter and
// upper-cases a letter found; the text becomes NFC either way. Returns the
// letter as it was, or 0 when none was found before a '('.
unsigned short capitalizeFirstLatinLetter(qd_ustring& text);
// The same with tolower.
unsigned short lowercaseFirstLatinLetter(qd_ustring& text);
// Each white-space token capitalised; the tokens joined by single spaces,
// so leading, trailing and repeated white space disappear.
void capitalizeFirstLatinLetterEachToken(qd_ustring& text);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
