// Criteria, dispatch, the Arabic-script comparison and the weighted means
// of the Arabic matcher. The Latin strategies live in
// arabic_variants_strategy.cpp and arabic_phonic_strategy.cpp.
#include "names/matchers/arabic_name_matcher.h"

#include "names/variants/phonics/phonic_signature.h"
#include "names/model/arabic_name_component.h"
#include "qd_arabic_letters.h"
#include "qd_arabic_orthographic_search.h"
#include "qd_nm_util.h"

#include <cmath>

namespace QDNM {
namespace {

qd_ustring StringOf(const NameComponent& c) {
  unsigned length = 0;
  const unsigned short* s = c.String(length);
  return qd_ustring(s, length);
}

// A directional score as the contract wants it: within 0..1, never NaN,
// whatever weights a caller set.
double Bounded(double score) {
  if (!(score > 0)) return 0;
  return score > 1 ? 1 : score;
}

} // namespace

const double ArabicNameMatcher::crossScriptDiscount = 0.99;

ArabicNameMatcher::ArabicNameMatcher(QD_LanguageID_enum language) : language_(language) {
  GetDefaultMatchCriteria(criteria_, 0);
}

void ArabicNameMatcher::GetDefaultMatchCriteria(MatchCriteria& out, unsigned) {
  out.SetComponentWeights(10, 33, 32, 25);
  out.SetStrategyWeights(60, 40);
}

void ArabicNameMatcher::GetMatchCriteria(MatchCriteria& out) { out = criteria_; }

void ArabicNameMatcher::SetMatchCriteria(const MatchCriteria& in) { criteria_ = in; }

void ArabicNameMatcher::Match(const Name& query, const Name& reference, double& queryScore,
                              double& referenceScore) {
  queryScore = referenceScore = 0;
  const int script = static_cast<int>(query.Script());
  const int language = static_cast<int>(query.Language());
  if (script == QD_ISO15924_Latn) {
    latn_Match(query, reference, queryScore, referenceScore);
  } else if (script == QD_ISO15924_Arab ||
             (script >= QD_ISO15924_Zxxx && QD_LanguageIDIsArabicScript(query.Language()))) {
    const int other = static_cast<int>(reference.Language());
    if (language == QD_LANGUAGE_UNKNOWN || other == QD_LANGUAGE_UNKNOWN || language == other) {
      arab_Match(query, reference, queryScore, referenceScore);
    }
  }
  queryScore = Bounded(queryScore);
  referenceScore = Bounded(referenceScore);
}

double ArabicNameMatcher::ComponentWeight(const NameComponent& component) const {
  // Components that no Arabic parser made have no shadow type of their
  // own; they count as ordinary words, the type such a parser gives them.
  const auto* arabic = dynamic_cast<const ArabicNameComponent*>(&component);
  switch (arabic != nullptr ? arabic->ShadowType() : 1u) {
  case 2: return criteria_.componentWeight1;
  case 0: return criteria_.componentWeight2;
  case 1: return criteria_.componentWeight3;
  case 3: return criteria_.componentWeight4;
  default: return -1;
  }
}

double ArabicNameMatcher::WeightedMean(const NameComponent* const* components,
                                       const std::vector<double>& scores) const {
  double sum = 0, weights = 0;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    const double w = ComponentWeight(*components[i]);
    if (w < 0) continue;
    sum += w * scores[i];
    weights += w;
  }
  // No counted component (or only weights of 0) leaves 0 / 0: no evidence.
  return weights > 0 ? sum / weights : 0;
}

void ArabicNameMatcher::arab_Match(const Name& query, const Name& reference, double& queryScore,
                                   double& referenceScore) const {
  unsigned nq = 0, nr = 0;
  const NameComponent* const* qc = query.Components(nq);
  const NameComponent* const* rc = reference.Components(nr);
  queryScore = referenceScore = 0;
  if (nq == 0 || nr == 0) return;
  std::vector<double> qs(nq, 0), rs(nr, 0);
  unsigned p = 0;
  for (unsigned i = 0; i < nq; ++i) {
    const qd_ustring a = StringOf(*qc[i]);
    for (unsigned j = p; j < nr; ++j) {
      const qd_ustring b = StringOf(*rc[j]);
      const double score = a.size() <= b.size() ? arab_arab_match(a, b) : arab_arab_match(b, a);
      if (score > 0) {
        qs[i] = rs[j] = score;
        p = j + 1;
        break;
      }
    }
  }
  referenceScore = WeightedMean(rc, rs);
  queryScore = WeightedMean(qc, qs);
}

void ArabicNameMatcher::latn_Match(const Name& query, const Name& reference, double& queryScore,
                                   double& referenceScore) const {
  queryScore = referenceScore = 0;
  // A name without components has nothing to cover or be covered by, in
  // either strategy (the sound strategy would otherwise divide 0 by 0, or
  // credit Persian for sound it never compared).
  unsigned nq = 0, nr = 0;
  query.Components(nq);
  reference.Components(nr);
  if (nq == 0 || nr == 0) return;
  double vq = 0, vr = 0;
  variants_Match(query, reference, vq, vr);
  double pq = 1, pr = 1;
  if (language_ == QD_LANGUAGE_ARABIC) {
    pq = pr = 0;
    phonic_signature_Match(query, reference, pq, pr);
  }
  const double s1 = criteria_.strategyWeight1, s2 = criteria_.strategyWeight2;
  queryScore = (s1 * vq + s2 * pq) * crossScriptDiscount;
  referenceScore = (s1 * vr + s2 * pr) * crossScriptDiscount;
}

int FindAl(const unsigned short* word) {
  if (word == nullptr) return 0;
  int length = 0;
  while (length < 3 && word[length] != 0) ++length;
  return FindAl(word, length);
}

double arab_arab_match(const qd_ustring& pattern, const qd_ustring& text) {
  if (pattern.empty() || text.empty()) return 0;
  arabic_search_result result{1, 0, 0};
  if (QD_UTIL::Arabic_search(text.c_str(), static_cast<int>(text.size()), pattern.c_str(),
                             static_cast<int>(pattern.size()), &result, 0, 0,
                             ARABIC_SEARCH_SKIP_MARKS) != 1) {
    return 0;
  }
  int a = FindAl(text.c_str());
  if (a != 0) {
    // The article is credited only when the pattern matched behind it:
    // a pattern that matched the article itself (an alef form that the
    // search equates, or a mark between alef and lam) has it counted
    // already, and crediting it again would score above 1.
    const bool patternHasIt = FindAl(pattern.c_str()) != 0 || pattern[0] == qd::arabic::kLam;
    a = patternHasIt || result.start < a ? 0 : a - 1;
  }
  return static_cast<double>(a + result.end - result.start) / static_cast<double>(text.size());
}

} // namespace QDNM
