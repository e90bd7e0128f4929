// Word preparation for the translators that look Latin names up: lower-case,
// diacritic-free words, with Arabic articles written in Latin letters
// (al-, ash-sh...) kept together with their word.
#ifndef KYT_FRAMEWORK_PREPARE_WORDS_H
#define KYT_FRAMEWORK_PREPARE_WORDS_H

#include <cstddef>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The extent of one prepared word in the input, in UTF-16 units, end
// exclusive.
struct _qd_PWExtentPair {
  int start;
  int end;
};

// Cuts the text into words at spaces (tabs and line ends count as spaces;
// with splitHyphens, hyphens too, except after an article), removes Latin
// diacritics from words made only of ASCII, combining marks and table
// letters, and lowers ASCII capitals. rawWords and extents, when given,
// receive each word as it stood and its extent. False when nothing is left
// or some word became empty.
bool PrepareWords(const qd_ustring& text, std::vector<qd_ustring>& words,
                  std::vector<qd_ustring>* rawWords, std::vector<_qd_PWExtentPair>* extents,
                  bool splitHyphens);

// The steps of PrepareWords, visible for their tests.
//
// 1: all units below U+0080; 2: some are not, and each of those is a
// combining mark or a table letter; 0 otherwise.
int AssessLatinDiacritization(const unsigned short* text, unsigned length);
// Writes at most length units to out and returns how many: combining marks
// dropped, table letters replaced, everything else copied.
unsigned DeDiacritizeString(const unsigned short* text, unsigned length, unsigned short* out);
// The length (3 or 4) of a Latin-letter Arabic article at index, or 0.
size_t article_prefix(const unsigned short* text, size_t length, size_t index);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
