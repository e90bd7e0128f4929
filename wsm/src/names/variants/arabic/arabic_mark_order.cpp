// A shadda is moved left over the vowel marks before it, one swap at a
// time; a run of marks is short, so the pass is linear in practice.
#include "names/variants/arabic/arabic_mark_order.h"

#include "qd_arabic_letters.h"

#include <utility>

namespace QDNM {

namespace ar = qd::arabic;

bool IsMarkAfterShadda(unsigned short unit) { return ar::IsVowelMark(unit) || unit == ar::kSukun; }

bool NeedsShaddaFirst(const unsigned short* text, std::size_t length) {
  for (std::size_t i = 1; i < length; ++i) {
    if (text[i] == ar::kShadda && IsMarkAfterShadda(text[i - 1])) return true;
  }
  return false;
}

void PutShaddaFirst(unsigned short* text, std::size_t length) {
  for (std::size_t i = 1; i < length; ++i) {
    if (text[i] != ar::kShadda) continue;
    for (std::size_t j = i; j > 0 && IsMarkAfterShadda(text[j - 1]); --j) {
      std::swap(text[j - 1], text[j]);
    }
  }
}

} // namespace QDNM
