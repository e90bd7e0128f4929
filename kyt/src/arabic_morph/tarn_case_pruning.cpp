// Pruning of analyses that differ only in grammatical case. An unvocalised
// word rarely shows its case ending, so the split search finds the same
// reading once without a case and once per case it could bear. Where the
// case is invisible (its segment has no letters) the uncased reading
// stands for them all; after a preposition the genitive is the reading
// that wins; the case variants of a feminine plural collapse into one.
#include <algorithm>

#include "arabic_morph/tarn_morph_analyzer.h"

namespace tarn {

namespace {

using arab::analysis_result;
using arab_dictionary::category_info;

constexpr uint16_t kPrep = 0x061E;
constexpr uint16_t kCaseIndefGen = 0x0637;
constexpr uint16_t kNoFunc = 0x0671;
constexpr uint16_t kFemininePlural = 0x0678;

int Counted(const category_info& c) { return std::min<int>(c.segment_count, 4); }

bool HasPos(const category_info& c, uint16_t pos) {
  for (int i = 0; i < Counted(c); ++i)
    if (c.segments[i].pos == pos) return true;
  return false;
}

bool CarriesCase(const analysis_result& a) {
  for (int i = 0; i < Counted(a.suffix); ++i)
    if (MorphAnalyzer::IsCaseMarking(a.suffix.segments[i].pos)) return true;
  return false;
}

bool VisiblyCased(const analysis_result& a) {
  for (int i = 0; i < Counted(a.suffix); ++i)
    if (MorphAnalyzer::IsCaseMarking(a.suffix.segments[i].pos) && a.suffix.segments[i].length >= 1)
      return true;
  return false;
}

bool SameReading(const category_info& a, const category_info& b) {
  if (a.category != b.category || a.vocalization_cookie != b.vocalization_cookie ||
      a.gloss_cookie != b.gloss_cookie || a.segment_count != b.segment_count)
    return false;
  for (int i = 0; i < Counted(a); ++i)
    if (a.segments[i].pos != b.segments[i].pos) return false;
  return true;
}

// Every suffix part of speech of `a` that is neither a case nor NO_FUNC
// is among those of `b`.
bool SuffixCovered(const category_info& a, const category_info& b) {
  for (int i = 0; i < Counted(a); ++i) {
    const uint16_t pos = a.segments[i].pos;
    if (pos == kNoFunc || MorphAnalyzer::IsCaseMarking(pos)) continue;
    if (!HasPos(b, pos)) return false;
  }
  return true;
}

size_t StartIndex(int start) { return start < 0 ? 0 : static_cast<size_t>(start); }

} // namespace

int MorphAnalyzer::CompareButForCaseAsItWere(const analysis_result& lhs, const analysis_result& rhs,
                                             bool both) {
  // The answer is the one the cases give, or 0 where the readings differ
  // otherwise: the readings are compared only when the cases alone do not
  // give 0 already (both or neither carry a case; for `both`, not both do).
  const bool l = CarriesCase(lhs), r = CarriesCase(rhs);
  const int by_case = both ? (l && r ? 1 : 0) : l && !r ? -1 : r && !l ? 1 : 0;
  if (by_case == 0) return 0;
  if (!SameReading(lhs.prefix, rhs.prefix) || !SameReading(lhs.stem, rhs.stem)) return 0;
  if (!SuffixCovered(lhs.suffix, rhs.suffix) || !SuffixCovered(rhs.suffix, lhs.suffix)) return 0;
  return by_case;
}

void MorphAnalyzer::EliminateCasedInFavorOfUncased(std::vector<analysis_result>& results,
                                                   int start) {
  size_t i = StartIndex(start);
  while (i < results.size()) {
    if (VisiblyCased(results[i])) {
      ++i;
      continue;
    }
    bool removed = false;
    // The count changes only where the loop stops.
    const size_t count = results.size();
    for (size_t j = i + 1; j < count && !removed; ++j) {
      const analysis_result& a = results[i];
      const analysis_result& b = results[j];
      if (!MayDifferOnlyInCase(a, b)) continue;
      const int c = CompareButForCaseAsItWere(a, b, false);
      size_t victim = count;
      if (c == 1) {
        if (HasPos(b.suffix, kCaseIndefGen))
          victim = j;
        else if (HasPos(a.prefix, kPrep))
          victim = i; // after a preposition the reading with a case wins
        else if (!VisiblyCased(b))
          victim = j;
      } else if (c == -1) {
        victim = HasPos(b.prefix, kPrep) ? j : i;
      }
      if (victim < count) {
        results.erase(results.begin() + static_cast<std::ptrdiff_t>(victim));
        removed = true;
      }
    }
    if (!removed) ++i;
  }
}

void MorphAnalyzer::PruneFemininePluralCaseVariants(std::vector<analysis_result>& results,
                                                    int start) {
  size_t i = StartIndex(start);
  while (i < results.size()) {
    analysis_result& a = results[i];
    if (Counted(a.suffix) < 1 || a.suffix.segments[0].pos != kFemininePlural) {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < results.size() && MayDifferOnlyInCase(a, results[j]) &&
           CompareButForCaseAsItWere(a, results[j], true) != 0)
      ++j;
    if (j - i <= 2) {
      i = j;
      continue;
    }
    results.erase(results.begin() + static_cast<std::ptrdiff_t>(i + 1),
                  results.begin() + static_cast<std::ptrdiff_t>(j));
    analysis_result& kept = results[i];
    if (kept.suffix.segment_count == 2 && IsCaseMarking(kept.suffix.segments[1].pos))
      kept.suffix.segment_count = 1;
    ++i;
  }
}

void MorphAnalyzer::PruneResults(std::vector<analysis_result>& results, int start) const {
  EliminateCasedInFavorOfUncased(results, start);
  PruneFemininePluralCaseVariants(results, start);
}

} // namespace tarn
