// Edits of an analysis's parts and of a Latin transliteration of the
// analysed word, and the printed names of the pruning's pseudo codes.
#include "arabic_morph/arab_pos.h"
#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph/ext_tarn_chars.h"
#include "arabic_morph/ext_tarn_constants.h"

namespace ext_tarn {

const char* GetPOSString(uint16_t code) {
  switch (code) {
  case kSubjunctiveOrJussiveOrIndicative: return "SUBJUNCTIVE-OR-JUSSIVE-OR-INDICATIVE";
  case kMasculinePluralOblique: return "MASCULINE-PLURAL-OBLIQUE";
  case kMasculineDualOblique: return "MASCULINE-DUAL-OBLIQUE";
  default: return ar_pos::GetPOSString(code);
  }
}

bool ExtMorphAnalyzer::EliminatePOS(arab_dictionary::category_info& component,
                                    uint16_t code) const {
  const int count = pos::SegmentCount(component);
  int kept = 0;
  for (int s = 0; s < count; ++s)
    if (component.segments[s].pos != code) component.segments[kept++] = component.segments[s];
  const bool removed = kept < count;
  component.segment_count = static_cast<uint16_t>(kept);
  if (kept == 0) {
    component.segment_count = 1;
    component.segments[0].pos = pos::kNoFunc;
    component.gloss_cookie = 0;
  }
  return removed;
}

void ExtMorphAnalyzer::EnhanceQuendalTransliteration(qd_ustring& t,
                                                     const arab::analysis_result& analysis) const {
  // A clitic is written apart from the word: "wa" + "'l-kitab" gives
  // "wa l-kitab".
  size_t p = 0;
  int articles = 0;
  const arab_dictionary::category_info& prefix = analysis.prefix;
  for (int s = 0; s < pos::SegmentCount(prefix); ++s) {
    const uint16_t code = prefix.segments[s].pos;
    bool split = false;
    if (code == pos::kConj)
      split = p + 1 < t.size() && t[p + 1] == 'a' && (t[p] == 'f' || t[p] == 'k' || t[p] == 'w');
    else if (code == pos::kPrep)
      split = p + 1 < t.size() && t[p + 1] == 'i' && (t[0] == 'b' || t[0] == 'l');
    else if (code == pos::kEmphPart)
      split = p + 1 < t.size() && t[p + 1] == 'a' && t[0] == 'l';
    else if (code == pos::kDet)
      ++articles;
    if (!split) continue;
    t.insert(p + 2, 1, ' ');
    p += 3;
    // Nothing may follow the space ("wa" alone).
    if (p < t.size() && t[p] == '\'') t.erase(p, 1);
  }
  if (articles > 0) return;
  // A hyphen between a doubled letter (or after the l of an article
  // written without one) separates nothing.
  const size_t h = t.find('-');
  if (h == qd_ustring::npos) return;
  const bool doubled = h >= 2 && ((h + 2 < t.size() && t[h + 1] == t[h - 1]) || t[h - 1] == 'l');
  const bool swapped = h >= 3 && h + 3 < t.size() && t[h - 1] == t[h + 2] && t[h - 2] == t[h + 1];
  if (doubled || swapped) t.erase(h, 1);
}

} // namespace ext_tarn
