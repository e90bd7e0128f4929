// The mark order after a lam. Text typed with the vowel on the alef of a
// lam-alef ligature (lam, alef, fatha) is read by the letter engines as
// lam, fatha, alef; a hamza seat after a lam gets the sukun or kasra that
// tells the engines where the syllable breaks.
#include "arabic/arabic_letters.h"
#include "arabic/source_rewrites.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

bool UnDoLFK(QD_UTIL::GenCStringU16& text, int start, int end) {
  size_t stop =
      end < 0 || static_cast<size_t>(end) > text.size() ? text.size() : static_cast<size_t>(end);
  size_t first = start < 0 ? 0 : static_cast<size_t>(start);
  bool changed = false;
  auto at = [&](size_t i) -> uint16_t { return i < stop ? text[i] : 0; };
  auto put = [&](size_t i, uint16_t a, uint16_t b, uint16_t c) {
    text[i] = a;
    text[i + 1] = b;
    if (c != 0) text[i + 2] = c;
    changed = true;
  };
  auto insert_sukun = [&](size_t i) {
    const uint16_t sukun = kSukun;
    text.insert(i, 1, sukun);
    ++stop;
    changed = true;
  };
  for (size_t i = first; i < stop; ++i) {
    if (text[i] != kLam) continue;
    const uint16_t x1 = at(i + 1), x2 = at(i + 2), x3 = at(i + 3);
    if (x1 == kAlef && x2 == kShadda && IsShortVowel(x3)) {
      put(i + 1, kShadda, x3, kAlef);
    } else if (x1 == kAlef && IsShortVowel(x2)) {
      put(i + 1, x2, kAlef, 0);
    } else if (x1 == kAlefHamzaAbove) {
      if (x2 == kKasra && IsShortVowel(x3)) {
        put(i + 1, kKasra, kAlefHamzaAbove, x3);
      } else if (IsShortVowel(x2) && x3 == kKasra) {
        put(i + 1, kKasra, kAlefHamzaAbove, x2);
      } else if ((x2 == kKasra && !IsShortVowel(x3)) ||
                 ((x2 == kFatha || x2 == kDamma) && x3 != kKasra)) {
        insert_sukun(i + 1);
      }
    } else if (x1 == kAlefHamzaBelow && IsShortVowel(x2)) {
      insert_sukun(i + 1);
    }
  }
  for (size_t i = first; i + 1 < stop; ++i) {
    if (text[i] == kAlef && text[i + 1] == kFathatan) {
      text[i] = kFathatan;
      text[i + 1] = kAlef;
      changed = true;
      ++i;
    }
  }
  return changed;
}

} // namespace internal
} // namespace kyt
} // namespace qd
