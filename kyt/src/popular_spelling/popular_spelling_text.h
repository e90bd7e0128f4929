// The small text steps of the popular-spelling translators: hyphens out of
// a token, dictionary values compared with a word, and the reading of the
// pinyin-to-characters dictionary's values.
#ifndef KYT_POPULAR_SPELLING_POPULAR_SPELLING_TEXT_H
#define KYT_POPULAR_SPELLING_POPULAR_SPELLING_TEXT_H

#include <cstddef>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// The text without any hyphen-minus.
qd_ustring WithoutHyphens(const qd_ustring& text);

// Whether the zero-terminated value is exactly the ASCII word (a null
// value is not).
bool ValueIsWord(const unsigned short* value, const char* word);

// One rendering of a pinyin spelling, as the dictionary stores it.
struct PinyinEntry {
  qd_ustring characters;
  double probability = 0.0;
  bool foreign = false; // origin word "foreign"; any other word is Chinese
};

// The first `maximum` entries of a pinyin-to-characters value: entries
// separated by ';', fields by '|', empty pieces not counted. An entry of
// fewer than three fields, or whose probability is not a number, is
// skipped (it still counts towards the maximum). Reads up to the value's
// first zero unit and no further; a null value has no entries.
std::vector<PinyinEntry> ParsePinyinValue(const unsigned short* value, size_t maximum);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
