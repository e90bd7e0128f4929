// The spellings strategy of the Arabic matcher: the Latin query, as one
// lower-case text, is read from left to right against the Latin spellings
// that each reference component (or a modifier with its neighbour, or a
// word with its suffix word) can have.
#include "names/matchers/arabic_name_matcher.h"

#include "names/variants/arabic/arabic_variant_generator.h"
#include "names/model/arabic_name_component.h"
#include "qd_nm_util.h"
#include "qd_xwchar.h"

#include <vector>

namespace QDNM {
namespace {

const unsigned kTypeArabicModifier = 5;
const unsigned short kSpace = 0x20;

// Attributes of a right neighbour that the spelling of a word takes along:
// alddin, allah, zadeh, tabar, nejad.
bool JoinsLeftNeighbour(const NameComponent& c) {
  return c.HasAttribute(10) || c.HasAttribute(2) || c.HasAttribute(13) || c.HasAttribute(14) ||
         c.HasAttribute(12);
}

// Bytes of one UTF-16 unit in UTF-8, as the converter writes it (a pair of
// surrogates gives 4 bytes for 2 units, a lone one 3).
unsigned Utf8Bytes(const unsigned short* text, unsigned length, unsigned i, unsigned& units) {
  const unsigned short u = text[i];
  units = 1;
  if (u < 0x80) return 1;
  if (u < 0x800) return 2;
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
      text[i + 1] <= 0xDFFF) {
    units = 2;
    return 4;
  }
  return 3;
}

// The query text: each component without diacritics and without one
// trailing hyphen, joined by single spaces, lower-cased.
qd_ustring QueryText(const NameComponent* const* components, unsigned count) {
  qd_ustring q;
  for (unsigned i = 0; i < count; ++i) {
    unsigned length = 0;
    const unsigned short* s = components[i]->String(length);
    qd_ustring word = StripAnyDiacritics(qd_ustring(s, length));
    if (word.size() > 1 && word.back() == '-') word.pop_back();
    if (i > 0) q += kSpace;
    q += word;
  }
  LowercaseChars(q);
  return q;
}

ArabicVariantGeneratorBase* GeneratorOf(const NameComponent& c, bool withRightBrother) {
  const auto* arabic = dynamic_cast<const ArabicNameComponent*>(&c);
  if (arabic == nullptr) return nullptr;
  return withRightBrother ? arabic->AvgWithRightBrother() : arabic->Avg();
}

} // namespace

unsigned OrthoMatch(ArabicVariantGeneratorBase* generator, const unsigned short* text,
                    unsigned length, unsigned& spaces) {
  spaces = 0;
  if (generator == nullptr || text == nullptr || length == 0) return 0;
  // 3 bytes per unit at most, and the terminator; names are short, so the
  // heap is only needed for long texts.
  const std::size_t capacity = 3 * static_cast<std::size_t>(length) + 4;
  char small[256];
  std::vector<char> large;
  char* utf8 = small;
  if (capacity > sizeof small) {
    large.resize(capacity);
    utf8 = large.data();
  }
  const std::size_t written = qd_xutf16toutf8_lengths(utf8, capacity - 1, text, length, nullptr);
  utf8[written] = 0;
  const int bytes = generator->Match(utf8, true);
  if (bytes <= 0) return 0;
  // The generator counts UTF-8 bytes; the caller walks UTF-16 units. A
  // letter outside ASCII (ʿ, ı, ß survive the diacritic removal) takes 2
  // or 3 bytes for 1 unit, so the bytes are turned back into units here.
  unsigned units = 0;
  for (unsigned seen = 0; units < length && seen < static_cast<unsigned>(bytes);) {
    unsigned step = 1;
    seen += Utf8Bytes(text, length, units, step);
    if (text[units] == kSpace) ++spaces;
    units += step;
  }
  return units;
}

void ArabicNameMatcher::variants_Match(const Name& query, const Name& reference, double& queryScore,
                                       double& referenceScore) const {
  unsigned nq = 0, nr = 0;
  const NameComponent* const* qc = query.Components(nq);
  const NameComponent* const* rc = reference.Components(nr);
  queryScore = referenceScore = 0;
  if (nq == 0 || nr == 0) return;
  const qd_ustring q = QueryText(qc, nq);
  const unsigned length = static_cast<unsigned>(q.size());
  std::vector<double> scores(nr, 0);
  unsigned matched = 0, spaces = 0, pos = 0, r0 = 0;
  while (pos < length) {
    bool found = false;
    for (unsigned r = r0; r < nr && !found; ++r) {
      unsigned n = 1, last = r;
      const bool isLast = r + 1 == nr;
      bool modifierPair = false;
      if (!isLast && rc[r]->Type() == kTypeArabicModifier) {
        n = 2;
        last = r + 1;
        modifierPair = true;
      } else if (!isLast && JoinsLeftNeighbour(*rc[r + 1])) {
        n = 2;
      }
      const unsigned initial = n;
      unsigned inner = 0;
      unsigned m = 0;
      if (n == 2) m = OrthoMatch(GeneratorOf(*rc[r], true), q.c_str() + pos, length - pos, inner);
      if (m == 0) {
        if (modifierPair) last = r;
        n = 1;
        m = OrthoMatch(GeneratorOf(*rc[r], false), q.c_str() + pos, length - pos, inner);
      }
      if (m == 0) continue;
      if (r + initial - 1 >= scores.size()) {
        ThrowAssert("ax+ref_tokens-1 < component_scores.size()", "nm_arabic_match", 284);
      }
      for (unsigned k = r; k < r + initial; ++k) scores[k] = 1;
      matched += m;
      r0 = last + 1;
      pos += m;
      while (pos < length && q[pos] == kSpace) {
        ++pos;
        ++spaces;
      }
      found = true;
    }
    if (found) continue;
    // No component spells the word at pos: pass over it.
    while (pos < length && q[pos] == kSpace) {
      ++pos;
      ++spaces;
    }
    while (pos < length && q[pos] != kSpace) ++pos;
    while (pos < length && q[pos] == kSpace) {
      ++pos;
      ++spaces;
    }
  }
  unsigned again = 0;
  reference.Components(again);
  if (again != scores.size()) {
    ThrowAssert("numComponents == component_scores.size()", "nm_arabic_match", 302);
  }
  queryScore = matched > 0 ? static_cast<double>(matched + spaces) / length : 0;
  referenceScore = WeightedMean(rc, scores);
}

} // namespace QDNM
