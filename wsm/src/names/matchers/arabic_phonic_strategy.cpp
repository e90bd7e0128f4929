// The sound strategy of the Arabic matcher (Arabic only): each normalised
// Latin component is sought by phonic signature in the reference
// components, in order. A word that carries a Persian suffix word of the
// reference glued to it (alinejad before ali + nejad) is tried cut short
// and with the suffix's first consonant kept.
#include "names/matchers/arabic_name_matcher.h"

#include "qd_fuzzy_arabic_search.h"
#include "qd_nm_util.h"

namespace QDNM {
namespace {

unsigned short Lower(unsigned short u) {
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned short>(u + 32) : u;
}

// The consonants of the suffix word that the right neighbour's attribute
// names (alddin, nejad, tabar, zadeh, checked in this order); null for none.
const char* SuffixLetters(const NameComponent& neighbour, bool& alddin) {
  alddin = false;
  if (neighbour.HasAttribute(10)) {
    alddin = true;
    return "ddn";
  }
  if (neighbour.HasAttribute(12)) return "njd";
  if (neighbour.HasAttribute(14)) return "tbr";
  if (neighbour.HasAttribute(13)) return "zdh";
  return nullptr;
}

// s ends with first, vowel, second, vowel, third.
bool EndsWithSuffix(const qd_ustring& s, const char* letters) {
  const std::size_t n = s.size();
  if (n < 5) return false;
  return Lower(s[n - 1]) == letters[2] && vowelp(s[n - 2]) && Lower(s[n - 3]) == letters[1] &&
         vowelp(s[n - 4]) && Lower(s[n - 5]) == letters[0];
}

} // namespace

double fuzzy_match(const qd_ustring& latin, const qd_ustring& arabic) {
  if (latin.empty() || arabic.empty()) return 0;
  fuzzy_search_result result{1, 0, 0, 0};
  const int length = static_cast<int>(arabic.size());
  if (fuzzy_Arabic_search(arabic.c_str(), length, latin.c_str(), static_cast<int>(latin.size()),
                          &result, 0, 0, 0) != 1 ||
      result.end != length) {
    return 0;
  }
  return result.score * 0.25;
}

void ArabicNameMatcher::phonic_signature_Match(const Name& query, const Name& reference,
                                               double& queryScore, double& referenceScore) const {
  unsigned nq = 0, nr = 0;
  const NameComponent* const* qc = query.Components(nq);
  const NameComponent* const* rc = reference.Components(nr);
  queryScore = referenceScore = 0;
  const std::vector<std::unique_ptr<NameComponent>> normal = NormalizeLatinComponents(qc, nq);
  std::vector<double> scores(nr, 0);
  double total = 0;
  unsigned p = 0;
  for (const auto& component : normal) {
    unsigned length = 0;
    const unsigned short* text = component->String(length);
    qd_ustring s(text, length);
    qd_ustring alternative;
    bool split = false;
    for (unsigned j = p; j < nr; ++j) {
      const qd_ustring c = rc[j]->CanonString();
      bool alddin = false;
      const char* letters = j + 1 < nr ? SuffixLetters(*rc[j + 1], alddin) : nullptr;
      if (letters != nullptr && !alddin && EndsWithSuffix(s, letters)) {
        const std::size_t n = s.size();
        std::size_t k = n - 5;
        if (k > 0 && vowelp(s[k - 1])) --k;
        const std::size_t d = (n - 1) - k;
        if (d > 2) {
          alternative = s.substr(0, n - d + 2);
          alternative += s[n - d];
          s.resize(n - d);
          split = true;
        }
      }
      double score = fuzzy_match(s, c);
      if (!alternative.empty()) {
        const double other = fuzzy_match(alternative, c);
        if (other > score) score = other;
      }
      scores[j] = score;
      if (score > 0) {
        total += score;
        p = j + 1;
        break;
      }
      if (split) break;
    }
  }
  unsigned again = 0;
  reference.Components(again);
  if (again != scores.size()) {
    ThrowAssert("numComponents == component_scores.size()", "nm_arabic_match", 302);
  }
  // A query without components has nothing to cover: 0, not 0 / 0.
  queryScore = normal.empty() ? 0 : total / static_cast<double>(normal.size());
  referenceScore = WeightedMean(rc, scores);
}

} // namespace QDNM
