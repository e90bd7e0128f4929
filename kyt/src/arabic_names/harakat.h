// The vowel marks (harakat) that the Arabic vocalisers know, by index:
//   0 none            5 damma            10 shadda fatha
//   1 fathatan        6 kasra            11 shadda damma
//   2 kasratan        7 shadda           12 shadda superscript alef
//   3 dammatan        8 sukun            13 superscript alef
//   4 fatha           9 shadda kasra     14 shadda sukun
// and the split of a word into its letters and the mark after each.
#ifndef KYT_ARABIC_NAMES_HARAKAT_H
#define KYT_ARABIC_NAMES_HARAKAT_H

#include <cstddef>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {
namespace harakat {

// Indices 0 to 14.
constexpr size_t kCount = 15;
// The index that marks a run of marks the table does not know.
constexpr size_t kUnknown = static_cast<size_t>(-1);

// U+064B..U+0652 and U+0670.
bool IsMark(unsigned short unit);
// The index of a one- or two-mark text; -1 for any other text (the empty
// text included).
long IndexOf(const qd_ustring& marks);
// The text of an index 0..14 (0: empty); "ERROR" for any other.
qd_ustring TextOf(size_t index);

// A word split into letters and, per letter, the run of marks after it.
struct Split {
  qd_ustring letters;
  // Harakat index per run; kUnknown for a run the table does not know.
  std::vector<size_t> indices;
  // The marks themselves, one run per entry of indices.
  std::vector<qd_ustring> runs;
};
// One entry per letter for a word that starts with a letter; a mark run
// before the first letter adds an extra first entry; the empty word gives
// the single entry 0.
Split SplitWord(const qd_ustring& word);

} // namespace harakat
} // namespace internal
} // namespace kyt
} // namespace qd

#endif
