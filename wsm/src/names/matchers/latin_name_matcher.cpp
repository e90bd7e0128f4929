#include "names/matchers/latin_name_matcher.h"

#include "qd_nm_util.h"
#include "qd_ustring.h"

#include <algorithm>

namespace QDNM {
namespace {

struct View {
  const unsigned short* units;
  unsigned length;
};

View ComponentString(const NameComponent& c) {
  View v{nullptr, 0};
  v.units = c.String(v.length);
  return v;
}

bool Ascii(View v) {
  for (unsigned i = 0; i < v.length; ++i) {
    if (v.units[i] >= 0x80) return false;
  }
  return true;
}

unsigned short LowerAscii(unsigned short u) {
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned short>(u + 32) : u;
}

qd_ustring Folded(View v) {
  qd_ustring folded = StripAnyDiacritics(qd_ustring(v.units, v.length));
  LowercaseChars(folded);
  return folded;
}

bool Exact(View a, View b) {
  return a.length == b.length && std::equal(a.units, a.units + a.length, b.units);
}

// Equal after StripAnyDiacritics and LowercaseChars on both; ASCII text
// is left alone by the first, so it is compared without copies.
bool FoldedEqual(View a, View b) {
  if (Ascii(a) && Ascii(b)) {
    if (a.length != b.length) return false;
    for (unsigned i = 0; i < a.length; ++i) {
      if (LowerAscii(a.units[i]) != LowerAscii(b.units[i])) return false;
    }
    return true;
  }
  return Folded(a) == Folded(b);
}

bool SameText(const Name& a, const Name& b) {
  View ta{nullptr, 0}, tb{nullptr, 0};
  ta.units = a.Text(ta.length);
  tb.units = b.Text(tb.length);
  return Exact(ta, tb);
}

} // namespace

void LatinNameMatcher::Match(const Name& query, const Name& reference, double& queryScore,
                             double& referenceScore) {
  const int script = static_cast<int>(query.Script());
  if (script == QD_ISO15924_Latn || script >= QD_ISO15924_Zxxx) {
    latin_match(query, reference, queryScore, referenceScore);
  } else {
    queryScore = referenceScore = 0;
  }
}

void LatinNameMatcher::latin_match(const Name& query, const Name& reference, double& queryScore,
                                   double& referenceScore) {
  unsigned nq = 0, nr = 0;
  const NameComponent* const* qc = query.Components(nq);
  const NameComponent* const* rc = reference.Components(nr);
  queryScore = referenceScore = 0;
  // A name without components (the parser manager makes one of script Zyyy
  // from an empty text) has nothing to compare and scores 0 before its
  // script is checked: its domain (Zyyy, English) leads here too.
  if (nq == 0 || nr == 0) return;
  if (reference.Script() != QD_ISO15924_Latn) {
    ThrowAssert("referenceName.Script() == QD_SCRIPT_LATN", "nm_latin_match", 58);
  }
  unsigned matched = 0;
  unsigned p = 0;
  for (unsigned i = 0; i < nq; ++i) {
    const View qs = ComponentString(*qc[i]);
    for (unsigned j = p; j < nr; ++j) {
      const View rs = ComponentString(*rc[j]);
      if (Exact(qs, rs) || FoldedEqual(qs, rs)) {
        ++matched;
        p = j + 1;
        break;
      }
    }
  }
  queryScore = static_cast<double>(matched) / nq;
  referenceScore = static_cast<double>(matched) / nr;
  if (queryScore == 1 && referenceScore == 1 && !SameText(query, reference)) {
    queryScore = referenceScore = 0.95;
  }
}

} // namespace QDNM
