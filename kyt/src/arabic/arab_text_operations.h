// The Arabic-script service's text operations: small rewrites of Arabic,
// Persian and Urdu text that need no dictionary or model, so any caller may
// use them before an environment exists. The service offers them as its
// own (ArabSingleton::containEzafe and the others).
#ifndef KYT_ARABIC_ARAB_TEXT_OPERATIONS_H
#define KYT_ARABIC_ARAB_TEXT_OPERATIONS_H

#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

struct ArabTextOperations {
  // Without tanwin, the short vowels, shadda, sukun, U+0659 and
  // superscript alef.
  static qd_ustring stripVowels(const qd_ustring& text);
  // The Persian letter forms: teh marbuta to heh, kaf to keheh, alef maksura
  // and yeh to Farsi yeh; tatweel removed.
  static qd_ustring normalizeArabicCharsToFarsi(const qd_ustring& text);
  // Some token other than the last is longer than two units and ends in
  // kasra (the ezafe of Persian names).
  static bool containEzafe(const std::vector<qd_ustring>& tokens);
  // From each token's end: fatha and damma go, kasra goes on the last token
  // and stops the scan on the others, other marks U+064B..U+065E and
  // superscript alef stay and are passed over, anything else stops.
  static void removeTrailingVowelMarksFromAllEntries(std::vector<qd_ustring>& tokens);
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
