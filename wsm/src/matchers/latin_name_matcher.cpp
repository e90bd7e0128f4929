/*
 * Scores two names by pairing their components in order, comparing the text exactly first and then
 * without diacritics and case. Match decides by the query's script whether to score at all, and
 * latin_match does the pairing. Each score is the share of that side's components that found a
 * partner.
 */
#include "matchers/latin_name_matcher.h"

#include "qd_nm_util.h"
#include "qd_ustring.h"

#include <vector>

namespace QDNM {
namespace {

qd_ustring ComponentString(const NameComponent& c) {
  unsigned length = 0;
  const unsigned short* s = c.String(length);
  return qd_ustring(s, length);
}

qd_ustring Folded(const qd_ustring& s) {
  qd_ustring folded = StripAnyDiacritics(s);
  LowercaseChars(folded);
  return folded;
}

bool SameText(const Name& a, const Name& b) {
  unsigned na = 0, nb = 0;
  const unsigned short* ta = a.Text(na);
  const unsigned short* tb = b.Text(nb);
  return qd_ustring(ta, na) == qd_ustring(tb, nb);
}

} // namespace

void LatinNameMatcher::Match(const Name& query, const Name& reference, double& queryScore,
                             double& referenceScore) {
  const int script = static_cast<int>(query.Script());
  if (script == QD_ISO15924_Latn || script > 996) {
    latin_match(query, reference, queryScore, referenceScore);
  } else {
    queryScore = referenceScore = 0;
  }
}

void LatinNameMatcher::latin_match(const Name& query, const Name& reference, double& queryScore,
                                   double& referenceScore) {
  if (reference.Script() != QD_ISO15924_Latn) {
    ThrowAssert("referenceName.Script() == QD_SCRIPT_LATN", "nm_latin_match", 58);
  }
  unsigned nq = 0, nr = 0;
  const NameComponent* const* qc = query.Components(nq);
  const NameComponent* const* rc = reference.Components(nr);
  queryScore = referenceScore = 0;
  // Both scores are already 0 here, and returning keeps the divisions below from having a zero
  // divisor.
  if (nq == 0 || nr == 0) return;
  // The folded forms are made once per side, on first need.
  std::vector<qd_ustring> rs(nr), rf(nr);
  std::vector<bool> rfDone(nr, false);
  for (unsigned j = 0; j < nr; ++j) rs[j] = ComponentString(*rc[j]);
  unsigned matched = 0;
  unsigned p = 0;
  for (unsigned i = 0; i < nq; ++i) {
    const qd_ustring qs = ComponentString(*qc[i]);
    qd_ustring qf;
    bool qfDone = false;
    // The search starts after the last partner, so order counts: for query "a b" against "b a", a
    // pairs with the second component, nothing is left for b, and both scores are 0.5. A component
    // without a partner leaves p where it was.
    for (unsigned j = p; j < nr; ++j) {
      bool equal = qs == rs[j];
      if (!equal) {
        if (!qfDone) { qf = Folded(qs); qfDone = true; }
        if (!rfDone[j]) { rf[j] = Folded(rs[j]); rfDone[j] = true; }
        equal = qf == rf[j];
      }
      if (equal) {
        ++matched;
        p = j + 1;
        break;
      }
    }
  }
  queryScore = static_cast<double>(matched) / nq;
  referenceScore = static_cast<double>(matched) / nr;
  // Keeps 1 for names whose whole texts are identical; a full pairing that needed folding gets
  // 0.95.
  if (queryScore == 1 && referenceScore == 1 && !SameText(query, reference)) {
    queryScore = referenceScore = 0.95;
  }
}

} // namespace QDNM
