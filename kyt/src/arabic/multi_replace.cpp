/*
 * Rewrites a text in place from a table of patterns and replacements. MultiReplace measures both
 * halves of an entry, then passes the pattern to ReplaceOrdinary or, when a blank ends it after
 * other units, to ReplaceWordFinal without that blank. All entries work on the same text, so a
 * later entry also sees what earlier ones inserted.
 */
#include "arabic/multi_replace.h"

#include <cstddef>

namespace qd {
namespace kyt {
namespace internal {

namespace {

using Units = const unsigned short*;

// Stops at ten units, the width of one half, so a half without a NUL does not run on past its end.
size_t Length(const char16_t* units) {
  size_t n = 0;
  while (n < 10 && units[n] != 0) ++n;
  return n;
}

bool EndsWord(const QD_UTIL::GenCStringU16& text, size_t i) {
  return i >= text.size() || text[i] == '\n' || text[i] == '\r' || text[i] == ' ';
}

bool MatchesAt(const QD_UTIL::GenCStringU16& text, size_t i, Units pattern, size_t m) {
  for (size_t k = 0; k < m; ++k) {
    if (text[i + k] != pattern[k]) return false;
  }
  return true;
}

void ReplaceOrdinary(QD_UTIL::GenCStringU16& text, Units pattern, size_t m, Units with, size_t r) {
  size_t pos = text.find(pattern, 0, m);
  while (pos != QD_UTIL::GenCStringU16::npos) {
    text.replace(pos, m, with, r);
    // Resuming at pos + r keeps a replacement that contains its own pattern, such as "a" to "aa",
    // from matching itself forever.
    pos = text.find(pattern, pos + r, m);
  }
}

void ReplaceWordFinal(QD_UTIL::GenCStringU16& text, Units pattern, size_t m, Units with, size_t r) {
  // A replacement that ends with a blank keeps the blank that follows the
  // match instead of adding its own.
  const bool keeps_blank = r >= 2 && with[r - 1] == ' ';
  const size_t inserted = keeps_blank ? r - 1 : r;
  size_t i = 0;
  while (i + m <= text.size()) {
    if (!MatchesAt(text, i, pattern, m) || !EndsWord(text, i + m)) {
      ++i;
      continue;
    }
    size_t erased = m;
    // With pattern "ab ", the text "ab cd" becomes "xcd" for replacement "x" but "x cd" for "x ".
    if (!keeps_blank && text.At(i + m) == ' ') ++erased;
    text.replace(i, erased, with, inserted);
    i += inserted;
  }
}

} // namespace

void MultiReplace(QD_UTIL::GenCStringU16& text, const ARTranslateTble* table, int entries) {
  for (int e = 0; e < entries; ++e) {
    const char16_t* pattern = table[e].units;
    const char16_t* with = table[e].units + 10;
    size_t m = Length(pattern);
    const size_t r = Length(with);
    if (m == 0) continue; // patterns are never empty; an empty one changes nothing
    Units p = reinterpret_cast<Units>(pattern);
    Units w = reinterpret_cast<Units>(with);
    if (m >= 2 && pattern[m - 1] == u' ') {
      ReplaceWordFinal(text, p, m - 1, w, r);
    } else {
      ReplaceOrdinary(text, p, m, w, r);
    }
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
