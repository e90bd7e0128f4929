// The extended analysis of one token. The dictionaries hold unvocalised
// spellings with one form of each letter, so the token's marks and letter
// variants go before the search; writers also put alef maksura for a final
// yeh and heh for a final teh marbuta, so those endings are tried both
// ways. The token's own marks then choose among the analyses found.
#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph/ext_tarn_chars.h"

namespace ext_tarn {

using namespace chars;

void ExtMorphAnalyzer::StripVocalizationMarks(qd_ustring& s) const {
  size_t kept = 0;
  for (uint16_t u : s)
    if (u != kTatweel && !IsMark(u) && u != kSuperscriptAlef) s[kept++] = u;
  s.resize(kept);
}

namespace {

// The stem of an unrecognised word: one of its categories, no vocalisation.
bool IsUnrecognizedWordStem(const arab_dictionary::category_info& stem) {
  return stem.category >= 275 && stem.category <= 281 &&
         (stem.vocalization_cookie & 0xFFFFFFu) == 0;
}

} // namespace

bool ExtMorphAnalyzer::IsParseANonrecognizedWord(arab::analysis_result analysis) const {
  return IsUnrecognizedWordStem(analysis.stem);
}

std::vector<arab_dictionary::category_info> ExtMorphAnalyzer::LookupItem(arab::arab_word_item item,
                                                                         const uint16_t* text,
                                                                         unsigned long length) {
  if (!m_BaseAnalyzer) return {};
  return m_BaseAnalyzer->LookupItem(item, text, length);
}

void ExtMorphAnalyzer::AnalyzeToken(const qd_ustring& token,
                                    std::vector<arab::analysis_result>& out, unsigned flags) const {
  out.clear();
  if (token.empty() || !m_BaseAnalyzer) return;
  // The marks stripped (as StripVocalizationMarks does) and the letter
  // variants unified, in one pass.
  qd_ustring s = token;
  size_t length = 0;
  for (uint16_t u : s) {
    if (u == kTatweel || IsMark(u) || u == kSuperscriptAlef) continue;
    if (u == kFarsiYeh)
      u = kYeh;
    else if (u == kAlefWasla)
      u = kAlef;
    else if (u == kKeheh || u == kSwashKaf)
      u = kKaf;
    else if (u == kHehGoal)
      u = kHeh;
    s[length++] = u;
  }
  s.resize(length);
  if (s.empty()) return;
  if (s[0] == kHamzaAboveAlef || s[0] == kHamzaBelowAlef) s[0] = kAlef;

  // The token as written, then with the other reading of its final letter.
  uint16_t other_final = 0;
  if (s.back() == kAlefMaksura)
    other_final = kYeh;
  else if (s.back() == kHeh)
    other_final = kTehMarbuta;
  // The marks are compared with the token as given, up to a zero unit.
  const uint16_t* marked = token.c_str();
  // Every analysis agrees with a token that carries no marks.
  const bool check_marks = !(flags & 0x1) && HasVocalizationMarks(marked);
  for (int variant = 0; variant < (other_final ? 2 : 1); ++variant) {
    if (variant == 1) s.back() = other_final;
    // Analysed straight into `out`, then filtered in place.
    const size_t from = out.size();
    m_BaseAnalyzer->AnalyzeToken(s, out);
    if (out.size() == from) continue;
    if (IsUnrecognizedWordStem(out[from].stem)) {
      out.resize(from);
      continue;
    }
    size_t kept = from;
    for (size_t k = from; k < out.size(); ++k) {
      arab::analysis_result& r = out[k];
      if (check_marks && !MatchPartialVocalization(r, marked)) continue;
      r.text = s;
      if (kept != k) out[kept] = std::move(r);
      ++kept;
    }
    out.resize(kept);
  }
}

} // namespace ext_tarn
