// The Arabic-script service's text operations, which need no loaded data.
#include "arabic/arab_text_operations.h"

#include "qd_arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace qd::arabic;

// Units outside the switch pass through as they are, vowel marks included. The result can be
// shorter than the text, since tatweel adds nothing.
qd_ustring ArabTextOperations::normalizeArabicCharsToFarsi(const qd_ustring& text) {
  qd_ustring result;
  result.reserve(text.size());
  for (unsigned short unit : text) {
    switch (unit) {
    case kTehMarbuta: result += kHeh; break;
    case kKaf: result += kKeheh; break;
    case kAlefMaksura:
    case kYeh: result += kFarsiYeh; break;
    case kTatweel: break;
    default: result += unit;
    }
  }
  return result;
}

qd_ustring ArabTextOperations::stripVowels(const qd_ustring& text) {
  qd_ustring result;
  result.reserve(text.size());
  for (unsigned short unit : text) {
    if ((unit >= 0x064B && unit <= 0x0652) || unit == 0x0659 || unit == kSuperscriptAlef) continue;
    result += unit;
  }
  return result;
}

bool ArabTextOperations::containEzafe(const std::vector<qd_ustring>& tokens) {
  // Writing the bound as i + 1 keeps an empty list from wrapping round to a huge count.
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    if (tokens[i].size() > 2 && tokens[i].back() == kKasra) return true;
  }
  return false;
}

void ArabTextOperations::removeTrailingVowelMarksFromAllEntries(std::vector<qd_ustring>& tokens) {
  for (size_t t = 0; t < tokens.size(); ++t) {
    qd_ustring& token = tokens[t];
    const bool last = t + 1 == tokens.size();
    // Going down from the end, an erase moves only units already visited, and an empty token is
    // skipped.
    for (size_t i = token.size(); i-- > 0;) {
      const unsigned short unit = token[i];
      if (unit == kFatha || unit == kDamma || (unit == kKasra && last)) {
        token.erase(i, 1);
      } else if (unit == kKasra) {
        // This kasra stays so that containEzafe can still find it.
        break;
      } else if ((unit >= 0x064B && unit <= 0x065E) || unit == kSuperscriptAlef) {
        // Passing over a mark lets the vowel before it go: letter, fatha, shadda becomes letter,
        // shadda.
        continue;
      } else {
        break;
      }
    }
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
