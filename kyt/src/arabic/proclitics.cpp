/*
 * Recognises short Arabic word parts by walking their units once, stepping over optional vowel
 * marks.
 */
#include "arabic/proclitics.h"

#include "arabic/arabic_letters.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

bool ValidArabicPrefixSequence(const uint16_t* units, int n, int& second) {
  second = 0;
  if (units == nullptr || n <= 0) return false;
  // Without this case lam would be taken as a conjunction and the kasra would then fail as a
  // preposition.
  if (n == 2 && units[0] == kLam && units[1] == kKasra) return true;
  int i = 0;
  if (units[0] == kWaw || units[0] == kFeh || units[0] == kLam) {
    i = (n > 1 && units[1] == kFatha) ? 2 : 1;
    if (i == n) return true;
  }
  const int preposition = i;
  const uint16_t p = units[i++];
  if (p == kBeh || p == kLam) {
    if (i < n && units[i] == kKasra) ++i;
  } else if (p == kKaf || p == kSeen) {
    if (i < n && units[i] == kFatha) ++i;
  } else {
    return false;
  }
  if (i != n) return false;
  // For waw, fatha, beh, kasra this is 2; for beh, kasra it is 0.
  second = preposition;
  return true;
}

int match_law(const uint16_t* pos, const uint16_t* end) {
  const uint16_t* p = pos;
  if (p < end && *p == kFatha) ++p;
  if (p >= end || *p != kWaw) return 0;
  ++p;
  if (p < end && *p == kSukun) ++p;
  // Reaching end also counts as the end of the word.
  if (p < end && IsArabicUnit(*p)) return 0;
  return static_cast<int>(p - pos);
}

} // namespace internal
} // namespace kyt
} // namespace qd
