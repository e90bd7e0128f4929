#include "names/matchers/latin_name_matcher.h"

#include "qd_nm_util.h"
#include "qd_ustring.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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

// The words of the components: a component holds one word when the Latin
// parser made it, but the whole text when the Korean parser was given Latin
// letters; its words are compared one by one all the same.
std::vector<View> Words(const NameComponent* const* components, unsigned count) {
  std::vector<View> words;
  for (unsigned i = 0; i < count; ++i) {
    const View whole = ComponentString(*components[i]);
    unsigned start = 0;
    for (unsigned k = 0; k <= whole.length; ++k) {
      if (k < whole.length && whole.units[k] != ' ' && whole.units[k] != '-') continue;
      if (k > start) words.push_back(View{whole.units + start, k - start});
      start = k + 1;
    }
  }
  return words;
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
  const std::vector<View> qw = Words(qc, nq), rw = Words(rc, nr);
  if (qw.empty() || rw.empty()) return;
  std::size_t matched = 0;
  std::size_t p = 0;
  for (const View qs : qw) {
    for (std::size_t j = p; j < rw.size(); ++j) {
      if (Exact(qs, rw[j]) || FoldedEqual(qs, rw[j])) {
        ++matched;
        p = j + 1;
        break;
      }
    }
  }
  queryScore = static_cast<double>(matched) / static_cast<double>(qw.size());
  referenceScore = static_cast<double>(matched) / static_cast<double>(rw.size());
  if (queryScore == 1 && referenceScore == 1 && !SameText(query, reference)) {
    queryScore = referenceScore = 0.95;
  }
}

} // namespace QDNM
