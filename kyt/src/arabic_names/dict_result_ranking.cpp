// Ranking readings and merging duplicates.
//
// The rank dictionary holds, for a written form and one of its vocalised
// forms (key written + "|" + vocalised), a rank value v; a reading found
// there moves ahead by v's L-th root, L the written form's length, so that
// long forms are not favoured merely for being long. A value that is not a
// number, or a root that is none (a negative v), counts as not found: a NaN
// in the key would make the order of readings inconsistent.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "arabic_names/ar_singleton.h"
#include "arabic_names/dict_result.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const char16_t kGeorge[] = u"George";

// The key with a NaN (only a caller's confidence can bring one) ranked last,
// so that every key compares.
double Key(const DictResult& r) {
  const double k = r.SortPrio();
  return std::isnan(k) ? HUGE_VAL : k;
}

const qd_ustring& Separator() {
  static const qd_ustring separator = ReadingText(u"//");
  return separator;
}

} // namespace

double DictResult::GetDiaPriority() const {
  const QD_Rook7Dictionary* ranks = ARSingleton::GetTheSingleton()->rankDictionary.get();
  if (ranks == nullptr) return 0.0;
  qd_ustring key = written;
  key.push_back('|');
  key += vocalized;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!ranks->FindExact(key.data(), static_cast<unsigned>(key.size()), nullptr, &info, count,
                        nullptr) ||
      count == 0 || info.value == nullptr) {
    return 0.0;
  }
  double v = 0;
  std::memcpy(&v, info.value, sizeof v);
  const double priority = -std::pow(v, 1.0 / static_cast<double>(written.size()));
  return std::isnan(priority) ? 0.0 : priority;
}

bool sorter(const DictResult& a, const DictResult& b) {
  const double ka = Key(a);
  const double kb = Key(b);
  if (ka != kb) return ka < kb;
  // At equal keys only: "George" leads (and so goes before "Georges").
  return SameText(a.gloss, kGeorge) && !SameText(b.gloss, kGeorge);
}

void ARSingleton::SortAndFilterDictResults(std::vector<DictResult>& results) const {
  for (DictResult& r : results) NVLComputer(r);
  std::stable_sort(results.begin(), results.end(), sorter);
  FilterDEDuplicates(0, true, results);
}

int ARSingleton::FilterDEDuplicates(int start, bool mergePos,
                                    std::vector<DictResult>& results) const {
  int removed = 0;
  // A negative start is read as the first reading.
  const size_t first = start < 0 ? 0 : static_cast<size_t>(start);

  // Readings that differ only in their gloss: one reading with every gloss.
  for (size_t i = first; i < results.size(); ++i) {
    std::vector<qd_ustring> seen{results[i].gloss};
    for (size_t j = i + 1; j < results.size();) {
      DictResult& base = results[i];
      const DictResult& other = results[j];
      if (!base.equalsExceptPossiblyGloss(other) ||
          (SameText(base.pos, FOREIGN_NAME_POS) && other.gloss != base.gloss)) {
        ++j;
        continue;
      }
      if (std::find(seen.begin(), seen.end(), other.gloss) == seen.end()) {
        base.gloss += Separator();
        base.gloss += other.gloss;
        seen.push_back(other.gloss);
      }
      results.erase(results.begin() + static_cast<long>(j));
      ++removed;
    }
  }
  if (!mergePos) return removed;

  // The name, noun and adjective readings of one form (nouns and
  // adjectives of one gloss): one reading labelled with what it absorbed.
  for (size_t i = first; i < results.size(); ++i) {
    qd_ustring merged;
    bool absorbed = false, name = false, noun = false, adjective = false;
    const bool apart =
        SameText(results[i].pos, FOREIGN_NAME_POS) || SameText(results[i].pos, TITLE_POS);
    for (size_t j = i; j < results.size() && !apart;) {
      const DictResult& other = results[j];
      if (other.vocalized != results[i].vocalized) {
        ++j;
        continue;
      }
      const bool isNoun = SameText(other.pos, NOUN_POS);
      const bool isAdjective = SameText(other.pos, ADJ_POS);
      if (isNoun || isAdjective) {
        if (merged.empty()) {
          merged = other.gloss;
        } else if (other.gloss != merged) {
          ++j;
          continue;
        }
        (isNoun ? noun : adjective) = true;
      } else if (SameText(other.pos, PN_POS)) {
        name = true;
      } else {
        ++j;
        continue;
      }
      if (j == i) {
        ++j;
        continue;
      }
      results.erase(results.begin() + static_cast<long>(j));
      ++removed;
      absorbed = true;
    }
    if (absorbed) {
      DictResult& base = results[i];
      base.gloss = merged;
      qd_ustring label;
      for (const auto& part : {std::make_pair(name, u"Name"), std::make_pair(noun, u"Noun"),
                               std::make_pair(adjective, u"Adj")}) {
        if (!part.first) continue;
        if (!label.empty()) label.push_back('/');
        label += ReadingText(part.second);
      }
      base.pos = label;
    }
  }
  return removed;
}

} // namespace internal
} // namespace kyt
} // namespace qd
