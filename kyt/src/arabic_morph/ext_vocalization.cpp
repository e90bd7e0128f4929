// The written vocalisation of an analysis and its comparison with the
// marks of a partly vocalised word. The dictionaries store each part's
// vocalisation on its own; joined, they still read as the dictionary
// writes them: the proclitics and the article need their written marks
// (wasla after a proclitic, sukun or shadda after the article's lam), a
// few endings are respelled, and a reader's own marks may leave out any
// mark, use the common letter substitutes and add a sukun where the
// dictionary has none.
#include <string>

#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph/ext_tarn_chars.h"
#include "arabic_morph/ext_tarn_constants.h"

namespace ext_tarn {

using namespace chars;

namespace chars {

bool IsSunLetter(uint16_t u) {
  // One flag per letter from beh (U+0628) to yeh (U+064A).
  static constexpr bool kSun[35] = {
      false, false, true,  true,  false, false, false, // U+0628
      true,  true,  true,  true,  true,  true,  true,  // U+062F
      true,  true,  true,  false, false, false, false, // U+0636
      false, false, false, false, false, false, false, // U+063D
      true,  false, true,  false, false, false, false, // U+0644
  };
  return u >= kBeh && u <= kYeh && kSun[u - kBeh];
}

} // namespace chars

namespace {

constexpr int kVocalizationCapacity = 128;

// Units past the end read as 0.
uint16_t At(const qd_ustring& s, size_t i) { return i < s.size() ? s[i] : 0; }

} // namespace

int ExtMorphAnalyzer::ReturnTotalVocalization(arab::analysis_result analysis,
                                              qd_ustring& out) const {
  if (!m_BaseAnalyzer) return -1;
  uint16_t buffer[kVocalizationCapacity];
  const int code = m_BaseAnalyzer->ReturnTotalVocalization(analysis, buffer, kVocalizationCapacity);
  if (code == 1) out.assign(buffer);
  return code;
}

void ExtMorphAnalyzer::NormalizeVocalization(arab::analysis_result analysis, qd_ustring& v) const {
  const arab_dictionary::category_info& prefix = analysis.prefix;
  qd_ustring held;
  // Proclitics: their vowel is written as it stands; they are put back in
  // front once the article and the wasla after them are spelled.
  for (int s = 0; s < pos::SegmentCount(prefix); ++s) {
    const uint16_t code = prefix.segments[s].pos;
    if (v.size() < 2) continue;
    if ((code == pos::kConj && v[1] == kFatha && (v[0] == kFeh || v[0] == kWaw)) ||
        (code == pos::kPrep && v[1] == kKasra && (v[0] == kLam || v[0] == kBeh))) {
      held.append(v, 0, 2);
      v.erase(0, 2);
    }
  }
  if (v.size() >= 2) {
    // The article: wasla after a proclitic, else a written fatha; then
    // shadda on a sun letter or sukun on the lam before a moon letter.
    if (v[0] == kAlef && v[1] == kLam) {
      size_t p;
      if (!held.empty()) {
        v[0] = kAlefWasla;
        p = 2;
      } else {
        v.insert(1, 1, kFatha);
        p = 3;
      }
      if (v.size() > p && pos::HasSegment(prefix, pos::kDet)) {
        const uint16_t x = v[p];
        if (IsSunLetter(x)) {
          if (p + 1 != v.size() && v[p + 1] != kShadda) v.insert(p + 1, 1, kShadda);
        } else if (x != kAlefWasla && x != kSukun) {
          v.insert(p, 1, kSukun);
        }
      }
    }
    // An initial wasla: its kasra is not written; with damma it is spoken
    // as a hamza unless a proclitic joins it.
    if (v[0] == kAlefWasla) {
      if (v[1] == kKasra) {
        v.erase(1, 1);
      } else if (v[1] == kDamma) {
        if (held.empty())
          v[0] = kHamzaAboveAlef;
        else
          v.erase(1, 1);
      }
    }
    // The kasra of a wasla after the article goes on the lam.
    if (v.size() >= 4 && v[0] == kAlefWasla && v[1] == kLam && v[2] == kAlefWasla &&
        v[3] == kKasra) {
      v.erase(3, 1);
      v.insert(2, 1, kKasra);
    } else if (v.size() >= 5 && v[0] == kAlef && v[1] == kFatha && v[2] == kLam &&
               v[3] == kAlefWasla && v[4] == kKasra) {
      v.erase(4, 1);
      v.insert(3, 1, kKasra);
    }
  }
  // A fatha before a final alef and teh (the feminine plural).
  if (v.size() >= 3) {
    uint16_t e = v.back();
    size_t g = v.size();
    bool go = true;
    if (v.size() >= 4 && e > kYeh) {
      if (IsVowelMarkOrSukun(e)) {
        e = v[g - 2];
        g = g - 1;
      } else {
        go = false;
      }
    }
    if (go && e == kTeh && v[g - 2] == kAlef && v[g - 3] != kFatha) v.insert(g - 2, 1, kFatha);
  }
  v.insert(0, held);
  // An inner wasla after a letter takes its kasra before it.
  if (v.size() > 3) {
    for (size_t p = 2; p + 1 < v.size();) {
      if (v[p] == kAlefWasla && v[p + 1] == kKasra && !IsVowelMarkOrSukun(v[p - 1])) {
        v[p] = kKasra;
        v[p + 1] = kAlefWasla;
        p += 2;
      } else {
        ++p;
      }
    }
  }
  // Shadda before alef takes a fatha; a fatha before alef and fathatan is
  // not written.
  if (v.size() > 2) {
    for (size_t p = 1; p + 1 < v.size(); ++p) {
      if (v[p] == kShadda && v[p + 1] == kAlef)
        v.insert(p + 1, 1, kFatha);
      else if (v[p] == kFatha && v[p + 1] == kAlef && p + 2 < v.size() && v[p + 2] == kFathatan)
        v.erase(p, 1);
    }
  }
  // A final -aw before alef carries no second fatha.
  if (v.size() > 5) {
    const size_t n = v.size();
    if (v[n - 5] == kFatha && v[n - 4] == kWaw && v[n - 3] == kSukun && v[n - 2] == kFatha &&
        v[n - 1] == kAlef)
      v.erase(n - 2, 1);
  }
  // The prefixes that end in lam before the article's lam: the second lam
  // is doubled or silenced as the article's own would be.
  const uint16_t category = prefix.category;
  if ((category == 295 || category == 297 || category == 298) && v.size() > 4) {
    for (size_t j = 0; j + 5 <= v.size(); ++j) {
      if (v[j] != kLam || !IsVowelMarkOrSukun(v[j + 1]) || v[j + 2] != kLam) continue;
      const uint16_t x = v[j + 3];
      if (category == 297)
        v.insert(j + 3, 1, kShadda);
      else if (IsSunLetter(x))
        v.insert(j + 4, 1, kShadda);
      else if (x != kAlefWasla)
        v.insert(j + 3, 1, kSukun);
      break;
    }
  }
}

int ExtMorphAnalyzer::FullNormalVocalization(arab::analysis_result analysis,
                                             qd_ustring& out) const {
  const int r = ReturnTotalVocalization(analysis, out);
  if (r != 1) return r;
  NormalizeVocalization(analysis, out);
  const arab_dictionary::category_info& suffix = analysis.suffix;
  if (suffix.segment_count == 1 &&
      (suffix.segments[0].pos == pos::kNsuffFemPl ||
       suffix.segments[0].pos == kSubjunctiveOrJussiveOrIndicative) &&
      !out.empty() && IsVowelMark(out.back()))
    out.pop_back();
  return r;
}

bool ExtMorphAnalyzer::MatchPartialVocalization(const arab::analysis_result& analysis,
                                                const uint16_t* input) const {
  if (!HasVocalizationMarks(input)) return true;
  size_t input_length = 0;
  while (input[input_length] != 0) ++input_length;

  qd_ustring V;
  FullNormalVocalization(analysis, V);
  const qd_ustring P(input, input_length);
  size_t i = 0, j = 0;
  // Set by the lam rule: the next step starts at the plain comparison.
  bool from_equal = false;
  for (;;) {
    const uint16_t a = At(V, i);
    const uint16_t b = At(P, j);
    if (!from_equal) {
      if (b == kTatweel) {
        ++j;
        continue;
      }
      if (b == 0 || (b == kSukun && At(P, j + 1) == 0)) {
        while (i < V.size() && IsMark(V[i])) ++i;
        return i >= V.size();
      }
      if (a == 0) return false;
      if (a == kLam && b == kLam) {
        const uint16_t c = At(P, j + 1);
        if (!IsAlefForm(c) || At(V, i + 1) == c) {
          ++i;
          ++j;
          continue;
        }
        size_t k = i + 1;
        const bool s = At(V, k) == kShadda;
        if (s) ++k;
        uint16_t m = 0;
        if (IsVowelMarkOrSukun(At(V, k))) m = At(V, k++);
        if (!IsAlefForm(At(V, k))) return false;
        const uint16_t e = At(P, j + 2);
        const uint16_t d = At(V, k + 1);
        if (At(V, k) == c && IsVowelMarkOrSukun(d) && (d == e || !IsMark(e))) {
          i = k + 2;
          j += d == e ? 3 : 2;
          if (i >= V.size() && j >= P.size()) return true;
          from_equal = true;
          continue;
        }
        i = k + 1;
        j += 2;
        if (s && At(P, j) == kShadda) ++j;
        const uint16_t next = At(P, j);
        if (m == 0 && IsMark(next)) return false;
        if (m != 0 && next == m)
          ++j;
        else if (m != 0 && m != kSukun && IsMark(next))
          return false;
        continue;
      }
    }
    from_equal = false;
    if (a == b) {
      ++i;
      ++j;
      continue;
    }
    if (b == kFathatan && (a == kAlef || a == kAlefMaksura) && At(P, j + 1) == a) {
      j += 2;
      i += At(V, i + 1) == kFathatan ? 2 : 1;
      continue;
    }
    if ((a == kHamzaBelowAlef && b == kHamzaAboveAlef) ||
        (a == kHamzaAboveAlef && b == kHamzaBelowAlef))
      return false;
    if (((b == kAlefMaksura || b == kFarsiYeh) && a == kYeh) || (b == kHeh && a == kTehMarbuta)) {
      ++i;
      ++j;
      continue;
    }
    if (IsAlefForm(a) && IsAlefForm(b) && !(a == kAlefWasla && b == kHamzaBelowAlef)) {
      ++i;
      ++j;
      continue;
    }
    if (a == kAlefWasla && b == kHamzaBelowAlef) {
      const uint16_t c = At(P, j + 1);
      const uint16_t d = At(V, i + 1);
      if (c == kKasra) {
        if (d == kKasra) {
          ++i;
          ++j;
        } else if (!IsVowelMarkOrSukun(d)) {
          ++i;
          j += 2;
        } else {
          return false;
        }
      } else if (IsVowelMarkOrSukun(c)) {
        return false;
      } else if (d == kKasra) {
        i += 2;
        ++j;
      } else if (!IsVowelMarkOrSukun(d)) {
        ++i;
        j = std::min(j + 2, P.size());
      } else {
        return false;
      }
      continue;
    }
    if (IsLetter(a)) {
      if (IsLetter(b)) return false;
    } else if (a == kSuperscriptAlef && b == kFatha) {
      ++i;
      j += At(P, j + 1) == kSuperscriptAlef ? 2 : 1;
      continue;
    } else if (IsMark(a)) {
      if (IsMark(b) && a != kShadda) return false;
      ++i;
      continue;
    }
    if (b != kSukun) return false;
    ++j;
  }
}

} // namespace ext_tarn
