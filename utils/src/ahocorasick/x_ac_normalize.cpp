// The unit normalisation of the Aho-Corasick dictionary. The diacritic,
// width and case steps are the library's loose foldings over the same
// ranges; the kana step has its own small table.
#include "ahocorasick/x_ac_tree.h"
#include "qd_xtransforms.h"

namespace {

// Hiragana U+3041..U+309E to katakana. Small ka U+3095 and the unassigned
// and combining units stay; the iteration marks go to U+30F7 and U+30F8.
unsigned short FoldKana(unsigned short unit) {
  if (unit < 0x3041 || unit > 0x309E) return unit;
  if (unit <= 0x3093 || unit == 0x3096) return unit + 0x60;
  if (unit == 0x309D) return 0x30F7;
  if (unit == 0x309E) return 0x30F8;
  return unit;
}

} // namespace

unsigned short x_AC_Tree::Normalize(unsigned short unit) const {
  if (unit == 0) return 0;
  if (options_.stripDiacritics) unit = QD_UTIL::StripDiacritics16(unit);
  if (options_.foldWidth) unit = QD_UTIL::ToGenericWidth16(unit);
  if (options_.foldKana) unit = FoldKana(unit);
  if (options_.foldCase) unit = QD_UTIL::ToGenericCase16(unit);
  if (options_.mapControlsToSpace && unit < 0x20) unit = 0x20;
  return unit;
}
