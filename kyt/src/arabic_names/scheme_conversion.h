// The tables and steps of the conversions between Arabic script and the
// Latin romanisation schemes that ARSingleton::Transliterate runs: the
// Buckwalter and SATTS tables read backwards, the extended IC letters, the
// thinning of a long list of popular spellings, and the post-edits of the
// Latin-to-Arabic rule scheme.
#ifndef KYT_ARABIC_NAMES_SCHEME_CONVERSION_H
#define KYT_ARABIC_NAMES_SCHEME_CONVERSION_H

#include <array>
#include <cstddef>
#include <vector>

#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

// Arabic letters by ASCII code; every code not listed maps to itself.
extern const std::array<unsigned short, 128> ReverseBuckwalterMap;
extern const std::array<unsigned short, 128> ReverseSATTSMap;

struct ExtendedICEntry {
  unsigned short unit;
  const char* replacement;
};
// The letters of Pushto, Persian and Urdu that the IC scheme leaves in
// Arabic script, with their Latin spellings.
extern const ExtendedICEntry ExtendedICMap[30];

// The number of popular spellings handed out as they come; a longer list
// is thinned to about this many.
constexpr size_t kMaxSpellingVariants = 200;

// The variants themselves when there are at most kMaxSpellingVariants;
// otherwise first every variant that shares no word at any position with
// the last one taken (until kMaxSpellingVariants are taken), then, pass by
// pass, the k-th variant after each taken one (k = 1, 2, ...) until at
// least kMaxSpellingVariants are there.
std::vector<qd_ustring> SpreadVariants(const std::vector<qd_ustring>& variants);

// Every occurrence of `from` replaced by `to`, scanning left to right and
// going on after each replacement.
void ReplaceAll(qd_ustring& text, const qd_ustring& from, const qd_ustring& to);

// Latin in the vocalised rule scheme into Arabic script: word by word
// through the rule engine, joiners inside words kept, the divine name
// repaired.
qd_ustring VocalisedLatinToArabic(const qd_ustring& text);
// Buckwalter characters into Arabic letters; units from 128 up pass.
qd_ustring ReverseBuckwalter(const qd_ustring& text);
// SATTS characters (and the curly quotes of ain) into Arabic letters, waw
// and yeh before hamza seated; no dictionary repair.
qd_ustring ReverseSATTSLetters(const qd_ustring& text);
// BGN output without combining marks, the
// accented letters replaced by their base letters.
qd_ustring UndiacritizedBGN(const qd_ustring& text);
// The letters of ExtendedICMap replaced by their Latin spellings.
qd_ustring ExtendedIC(const qd_ustring& text);

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
