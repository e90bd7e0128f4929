// The Arabic-script diacritisation service. So far only its static helpers,
// which need no loaded data.
#ifndef KYT_ARABIC_ARAB_SINGLETON_H
#define KYT_ARABIC_ARAB_SINGLETON_H

#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class ArabSingleton {
 public:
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
