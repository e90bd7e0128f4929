/*
 * Scores a query against Korean name components in one of two ways, chosen by the query's script.
 * A Hangul query is paired with the reference unit by unit. A Latin query is flattened to one
 * lower-case text and read from left to right, each reference syllable consuming the spelling it
 * recognises. Both ways move forward only through the reference, so a component passed over is not
 * tried again.
 */
#include "names/matchers/korean_name_matcher.h"

#include "names/variants/korean/korean_variant_generator.h"
#include "names/model/korean_name_component.h"

#include "qd_nm_util.h"
#include "qd_ustring.h"

namespace QDNM {
namespace {

// The variant generator of a syllable or jamo component; null for any
// other component.
const KoreanVariantGenerator* GeneratorOf(const NameComponent* component) {
  if (auto* syllable = dynamic_cast<const KoreanNameComponentEumjeol*>(component)) {
    return syllable->Generator();
  }
  if (auto* jamo = dynamic_cast<const KoreanNameComponentJamo*>(component)) {
    return jamo->Generator();
  }
  return nullptr;
}

// Same syllable or jamo: the factory hands out one generator per unit.
// Components without a generator compare by their strings.
bool SameUnit(const NameComponent* a, const NameComponent* b) {
  const KoreanVariantGenerator* ga = GeneratorOf(a);
  const KoreanVariantGenerator* gb = GeneratorOf(b);
  // A component with a generator never equals one without; the string comparison runs only when
  // both lack one.
  if (ga || gb) return ga == gb;
  unsigned na = 0;
  unsigned nb = 0;
  const unsigned short* sa = a->String(na);
  const unsigned short* sb = b->String(nb);
  return na == nb && qd_ustring(sa, na) == qd_ustring(sb, nb);
}

// The query's components without diacritics, joined by single spaces and
// lower-cased.
qd_ustring QueryText(const Name& query) {
  unsigned count = 0;
  const NameComponent* const* components = query.Components(count);
  qd_ustring text;
  for (unsigned i = 0; i < count; ++i) {
    unsigned length = 0;
    const unsigned short* units = components[i]->String(length);
    if (i > 0) text += ' ';
    text += StripAnyDiacritics(qd_ustring(units, length));
  }
  LowercaseChars(text);
  return text;
}

} // namespace

unsigned KoreanNameMatcher::OrthoMatch(const KoreanVariantGenerator* generator,
                                       const unsigned short* text, unsigned length, int& spaces) {
  spaces = 0;
  // GeneratorOf gives null for a component that is neither syllable nor jamo, so callers may pass
  // its result on untested.
  if (!generator) return 0;
  const unsigned matched = generator->Match(text, length, true);
  for (unsigned i = 0; i < matched; ++i) {
    if (text[i] == ' ') ++spaces;
  }
  return matched;
}

void KoreanNameMatcher::Match(const Name& query, const Name& reference, double& queryScore,
                              double& referenceScore) {
  queryScore = 0;
  referenceScore = 0;
  if (query.Script() == QD_ISO15924_Hang) {
    hangul_match(query, reference, queryScore, referenceScore);
  } else if (query.Script() == QD_ISO15924_Latn) {
    latin_orthographic_Match(query, reference, queryScore, referenceScore);
  }
}

void KoreanNameMatcher::hangul_match(const Name& query, const Name& reference, double& queryScore,
                                     double& referenceScore) {
  if (reference.Script() != QD_ISO15924_Hang) {
    ThrowAssert("referenceName.Script() == QD_SCRIPT_HANG", "nm_korean_match", 62);
  }
  unsigned nq = 0;
  unsigned nr = 0;
  const NameComponent* const* q = query.Components(nq);
  const NameComponent* const* r = reference.Components(nr);
  queryScore = 0;
  referenceScore = 0;
  if (nq == 0 || nr == 0) return;
  // Greedy pairing in order: p is the first reference unit still free. Query A B C against
  // reference B A C pairs A with the second unit, finds no B after it, then pairs C, so matched is
  // 2 and both scores are 2/3.
  unsigned matched = 0;
  unsigned p = 0;
  for (unsigned i = 0; i < nq; ++i) {
    for (unsigned j = p; j < nr; ++j) {
      if (SameUnit(q[i], r[j])) {
        ++matched;
        p = j + 1;
        break;
      }
    }
  }
  queryScore = static_cast<double>(matched) / nq;
  referenceScore = static_cast<double>(matched) / nr;
}

void KoreanNameMatcher::latin_orthographic_Match(const Name& query, const Name& reference,
                                                 double& queryScore, double& referenceScore) {
  queryScore = 0;
  referenceScore = 0;
  if (query.Script() != QD_ISO15924_Latn) return;
  const qd_ustring text = QueryText(query);
  const unsigned short* q = text.c_str();
  const unsigned length = static_cast<unsigned>(text.size());
  unsigned nr = 0;
  const NameComponent* const* r = reference.Components(nr);
  // Nothing to cover on either side: no score (and no division by 0).
  if (length == 0 || nr == 0) return;

  // a is the reading position in the text, k0 the first reference component still free, covered
  // the units accounted for, and credit the sum of full and partial syllables.
  unsigned a = 0;
  unsigned k0 = 0;
  unsigned covered = 0;
  double credit = 0;
  int spaces = 0;
  while (a < length) {
    bool matched = false;
    // A component that recognises nothing at a leaves a unchanged, so the next one is tried at the
    // same place.
    for (unsigned k = k0; k < nr && !matched; ++k) {
      const unsigned whole = OrthoMatch(GeneratorOf(r[k]), q + a, length - a, spaces);
      if (whole > 0) {
        credit += 1;
        covered += whole;
        a += whole;
        k0 = k + 1;
        matched = true;
        break;
      }
      // Spelled jamo by jamo: each one found earns its share.
      auto* syllable = dynamic_cast<const KoreanNameComponentEumjeol*>(r[k]);
      if (!syllable) continue;
      unsigned present = 0;
      unsigned hits = 0;
      KoreanNameComponentJamo* const* jamo = syllable->getJamo();
      // Empty jamo slots are left out of present. Each hit moves a on, so the next jamo is sought
      // right after it; a missed jamo consumes nothing. Two hits out of three present add 2/3 to
      // credit.
      for (unsigned j = 0; j < 3; ++j) {
        if (!jamo[j]) continue;
        ++present;
        const unsigned d = OrthoMatch(jamo[j]->Generator(), q + a, length - a, spaces);
        if (d > 0) {
          ++hits;
          a += d;
          covered += d;
        }
      }
      if (hits > 0) {
        credit += static_cast<double>(hits) / present;
        // Even a partly spelled syllable is used up.
        k0 = k + 1;
        matched = true;
      }
    }
    if (!matched) {
      // Skip the word at a: its letters are not covered.
      while (a < length && is_token_delimiter(q[a])) ++a;
      while (a < length && !is_token_delimiter(q[a])) ++a;
      if (a >= length) break;
    }
    // Delimiters after a match or a skipped word count as covered. If the first of two syllables
    // matches "kim" in "kim xyz" and the second matches nothing, covered is 3 + 1 = 4: the query
    // scores 4/7 and the reference 1/2.
    while (a < length && is_token_delimiter(q[a])) {
      ++covered;
      ++a;
    }
  }
  queryScore = static_cast<double>(covered) / length;
  referenceScore = credit / nr;
}

} // namespace QDNM
