// Thinning and ordering the analyses of a token for a personal name or a
// named entity. Most analyses of a name differ only in case or mood, or
// read it as a verb, a particle combination or a word with a pronoun
// suffix; the case and mood variants merge into one analysis, the readings
// that no name has go, and proper nouns come first.
#include <algorithm>
#include <iterator>

#include "arabic_morph/ext_morph_analyzer.h"
#include "arabic_morph/ext_tarn_chars.h"
#include "arabic_morph/ext_tarn_constants.h"
#include "qd_xwchar.h"

namespace ext_tarn {

namespace {

using arab::analysis_result;

uint16_t FirstPos(const arab_dictionary::category_info& c) { return c.segments[0].pos; }

bool HasAny(const arab_dictionary::category_info& c, std::initializer_list<uint16_t> codes) {
  for (uint16_t code : codes)
    if (pos::HasSegment(c, code)) return true;
  return false;
}

// A set of part-of-speech codes of the Arabic block, tested in one step:
// the filters ask for the same few sets of every analysis.
class CodeSet {
 public:
  constexpr CodeSet(std::initializer_list<uint16_t> codes) : bits_() {
    for (uint16_t code : codes)
      if (code >= kFirst && code < kFirst + 256) bits_[(code - kFirst) / 64] |= Bit(code);
  }
  constexpr bool Has(uint16_t code) const {
    return code >= kFirst && code < kFirst + 256 && (bits_[(code - kFirst) / 64] & Bit(code)) != 0;
  }
  bool AnyIn(const arab_dictionary::category_info& c) const {
    for (int s = 0; s < pos::SegmentCount(c); ++s)
      if (Has(c.segments[s].pos)) return true;
    return false;
  }

 private:
  static constexpr uint16_t kFirst = 0x0600;
  static constexpr uint64_t Bit(uint16_t code) { return uint64_t{1} << ((code - kFirst) % 64); }
  uint64_t bits_[4];
};

constexpr CodeSet kParticles = {pos::kConj, pos::kEmphPart, pos::kNegPart,
                                pos::kPrep, pos::kRcPart,   pos::kSubConj};
constexpr CodeSet kParticlesButConjAndPrep = {pos::kEmphPart, pos::kNegPart, pos::kRcPart,
                                              pos::kSubConj};
constexpr CodeSet kDefiniteCases = {pos::kCaseDefAcc, pos::kCaseDefGen, pos::kCaseDefNom};

bool SameReading(const arab_dictionary::category_info& a, const arab_dictionary::category_info& b) {
  if (a.category != b.category || a.vocalization_cookie != b.vocalization_cookie ||
      a.segment_count != b.segment_count)
    return false;
  for (int s = 0; s < pos::SegmentCount(a); ++s)
    if (a.segments[s].pos != b.segments[s].pos) return false;
  return true;
}

bool CompareButForSuffix(const analysis_result& a, const analysis_result& b) {
  return SameReading(a.prefix, b.prefix) && SameReading(a.stem, b.stem);
}

bool CaseVariants(const analysis_result& a, const analysis_result& b) {
  return tarn::MorphAnalyzer::MayDifferOnlyInCase(a, b) &&
         tarn::MorphAnalyzer::CompareButForCaseAsItWere(a, b, true) != 0;
}

// A possessive or object pronoun suffix.
bool SAFPNFilter(const analysis_result& a) {
  const PosFlags& flags = PPNV();
  for (int s = 0; s < pos::SegmentCount(a.suffix); ++s) {
    const uint16_t code = a.suffix.segments[s].pos;
    if (code >= 0x0600 && code < 0x06B0 && flags[code - 0x0600]) return true;
  }
  return false;
}

bool EqualsEnding(const uint16_t* v, const uint16_t* ending, size_t length) {
  return qd_xwcslen(v) == length && qd_xwcsncmp(v, ending, length) == 0;
}

} // namespace

int VocalizerSortPredicate::SortPriority(const analysis_result& a) const {
  switch (FirstPos(a.stem)) {
  case pos::kNounProp: return 3;
  case pos::kNoun: return 2;
  case pos::kAdj: return 1;
  default: return 0;
  }
}

void ExtMorphAnalyzer::Filter(Predicate predicate, std::vector<analysis_result>& v) const {
  // Each analysis is judged on its own, so one pass that keeps the order
  // of the survivors removes the same ones as erasing them one by one.
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const analysis_result& a) { return (this->*predicate)(a); }),
          v.end());
}

bool ExtMorphAnalyzer::VerbFilter(const analysis_result& a) const {
  const uint16_t code = FirstPos(a.stem);
  return code == pos::kCv || code == pos::kIv || code == pos::kIvPass || code == pos::kPv ||
         code == pos::kPvPass;
}

bool ExtMorphAnalyzer::TLCFFilter(const analysis_result& a) const {
  return kParticles.AnyIn(a.prefix) || kParticles.AnyIn(a.stem) || kDefiniteCases.AnyIn(a.suffix);
}

bool ExtMorphAnalyzer::TLCFFilterPrepOK(const analysis_result& a) const {
  return kParticlesButConjAndPrep.AnyIn(a.prefix) || kParticles.AnyIn(a.stem) ||
         kDefiniteCases.AnyIn(a.suffix);
}

bool ExtMorphAnalyzer::TLFACDFilter(const analysis_result& a) const {
  const arab_dictionary::ExtinfoDict* dict =
      m_Bundle ? m_Bundle->GetExtDict(arab_dictionary::DictBundle::VOCALIZATIONS) : nullptr;
  if (!dict) return false;
  uint16_t v[32];
  if (dict->CookieRedeemer(a.suffix.vocalization_cookie, v, 32) != 1) return false;
  const size_t n = qd_xwcslen(v);
  if (HasAny(a.suffix, {pos::kCaseIndefAcc, pos::kNsuffMascDuNomPoss}) &&
      ((n >= 1 && v[0] == chars::kAlef) || (n >= 2 && v[1] == chars::kAlef)))
    return true;
  if (HasAny(a.suffix, {pos::kNsuffFemDuAcc, pos::kNsuffFemDuAccPoss, pos::kNsuffFemDuGenPoss}) &&
      EqualsEnding(v, Atayo, lenAtayo))
    return true;
  if (HasAny(a.suffix, {pos::kNsuffMascDuAccPoss, pos::kNsuffMascDuGenPoss}) &&
      EqualsEnding(v, Ayo, lenAyo))
    return true;
  return n > 0 && v[n - 1] >= chars::kFathatan && v[n - 1] <= chars::kKasratan;
}

void ExtMorphAnalyzer::CondenseAdjacentDiptoteGenAndAccIntoOblique(
    std::vector<analysis_result>& v) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
      const uint16_t code = FirstPos(v[i].suffix);
      const bool dual = code == pos::kNsuffMascDuAcc || code == pos::kNsuffMascDuGen;
      const bool plural = code == pos::kNsuffMascPlAcc || code == pos::kNsuffMascPlGen;
      if (!(dual || plural) || !CaseVariants(v[i], v[i + 1]) ||
          v[i].suffix.vocalization_cookie != v[i + 1].suffix.vocalization_cookie)
        continue;
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      v[i].suffix.segments[0].pos = dual ? kMasculineDualOblique : kMasculinePluralOblique;
      merged = true;
      break;
    }
  }
}

void ExtMorphAnalyzer::AggressivePrune(std::vector<analysis_result>& v) const {
  for (size_t i = 0; i + 1 < v.size(); ++i) {
    bool merged = false;
    while (i + 1 < v.size() && CaseVariants(v[i], v[i + 1])) {
      if (FirstPos(v[i + 1].suffix) == pos::kCaseDefNom) v[i] = v[i + 1];
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      merged = true;
    }
    if (merged) v[i].suffix.segments[0].pos = pos::kNoFunc;
  }
}

void ExtMorphAnalyzer::PruneResults(std::vector<analysis_result>& v) const {
  tarn::MorphAnalyzer::EliminateCasedInFavorOfUncased(v, 0);
  CondenseAdjacentDiptoteGenAndAccIntoOblique(v);
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i + 2 < v.size(); ++i) {
      if (FirstPos(v[i].suffix) != pos::kIvSuffMoodS ||
          FirstPos(v[i + 1].suffix) != pos::kIvSuffMoodJ ||
          FirstPos(v[i + 2].suffix) != pos::kIvSuffMoodI || !CompareButForSuffix(v[i], v[i + 1]) ||
          !CompareButForSuffix(v[i], v[i + 2]))
        continue;
      v[i].suffix.segments[0].pos = kSubjunctiveOrJussiveOrIndicative;
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i) + 1,
              v.begin() + static_cast<std::ptrdiff_t>(i) + 3);
      merged = true;
      break;
    }
  }
  tarn::MorphAnalyzer::PruneFemininePluralCaseVariants(v, 0);
  AggressivePrune(v);
}

namespace {

// Steps shared by both orderings: pruned, ordered, pronoun suffixes gone.
void SortAndPrune(const ExtMorphAnalyzer& analyzer, std::vector<analysis_result>& v) {
  analyzer.Filter(&ExtMorphAnalyzer::TLFACDFilter, v);
  analyzer.PruneResults(v);
  // Stable for every count: equal priorities keep the pruning's order.
  // Most tokens come out of the pruning already in order.
  const VocalizerSortPredicate by_priority;
  if (!std::is_sorted(v.begin(), v.end(), by_priority))
    std::stable_sort(v.begin(), v.end(), by_priority);
  v.erase(std::remove_if(v.begin(), v.end(), SAFPNFilter), v.end());
}

} // namespace

bool ExtMorphAnalyzer::SortAndFilterForProperNames(std::vector<analysis_result>& v) const {
  SortAndPrune(*this, v);
  // The particle and verb filters in one pass: each judges an analysis on
  // its own, so the order of the two does not matter. The suffix
  // vocalisation filter, run a second time between them, would remove
  // nothing: SortAndPrune ran it first, and since then the pruning has only
  // copied survivors, dropped suffix segments or rewritten a suffix's part
  // of speech to NO_FUNC or one of the merged codes (0xFFFB to 0xFFFD),
  // none of which the filter looks for, so no survivor's answer can turn.
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const analysis_result& a) { return TLCFFilter(a) || VerbFilter(a); }),
          v.end());
  return !v.empty();
}

bool ExtMorphAnalyzer::SortAndFilterForNamedEntity(std::vector<analysis_result>& v,
                                                   unsigned) const {
  SortAndPrune(*this, v);
  Filter(&ExtMorphAnalyzer::TLCFFilterPrepOK, v);
  Filter(&ExtMorphAnalyzer::VerbFilter, v);
  return !v.empty();
}

} // namespace ext_tarn
