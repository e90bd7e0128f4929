/*
 * Turns each Hangul syllable of a text, whether precomposed, read from a Hanja or spelt in
 * conjoining letters, into a syllable component holding its letters. Parse takes the runs that
 * SkipKorean delimits and maps each unit through Hanja2Hangul before choosing between the syllable
 * path and the letter path. Units that fit neither add nothing, and a text that yields no syllable
 * becomes one plain component with the Latin script.
 */
#include "names/parsers/korean_name_parser.h"

#include "names/model/korean_name_component.h"
#include "names/model/name_impl.h"
#include "names/parsers/hanja_hangul_map.h"
#include "qd_hangul.h"

#include <memory>
#include <vector>

namespace QDNM {
namespace {

using qd::hangul::IsLeading;
using qd::hangul::IsSyllable;
using qd::hangul::IsVowel;

// A trailing consonant, or U+11A7, which stands for none and is kept as
// the syllable's third letter all the same.
bool IsFinal(unsigned short u) {
  return u >= qd::hangul::kTrailingBase && u <= qd::hangul::kTrailingLast;
}

void AddJamo(KoreanNameComponentEumjeol& syllable, unsigned short letter) {
  syllable.addJamo(new KoreanNameComponentJamo(letter));
}

} // namespace

bool IsKoreanUnit(unsigned short u) {
  // The range from HanjaStartIndex to HanjaEndIndex is far wider than the ideographs and covers
  // the precomposed syllables as well, so a unit inside a run does not promise a component.
  return IsSyllable(u) || IsLeading(u) || IsVowel(u) || IsFinal(u) ||
         (u >= 0x3131 && u <= 0x318E) || (u >= HanjaStartIndex && u <= HanjaEndIndex) ||
         (u >= CJKCompatibilityStartIndex && u <= CJKCompatibilityEndIndex);
}

unsigned SkipKorean(bool korean, unsigned from, const unsigned short* text, unsigned length) {
  while (from < length && IsKoreanUnit(text[from]) == korean) ++from;
  return from < length ? from : length;
}

Name* KoreanNameParser::Parse(const qd_ustring& text, unsigned /*entityType*/) {
  const unsigned short* t = text.c_str();
  const unsigned length = static_cast<unsigned>(text.size());
  std::vector<std::unique_ptr<KoreanNameComponentEumjeol>> owned;
  for (unsigned pos = SkipKorean(false, 0, t, length); pos < length;) {
    const unsigned end = SkipKorean(true, pos, t, length);
    for (unsigned i = pos; i < end; ++i) {
      const unsigned short c = t[i];
      const unsigned short d = Hanja2Hangul(c);
      if (IsSyllable(d)) {
        auto syllable = std::make_unique<KoreanNameComponentEumjeol>(d);
        // For a Hanja the string keeps the character as written, while the normalized string holds
        // its reading.
        if (c != d) {
          syllable->SetNormalizedString(qd_ustring(1, d));
          syllable->SetString(qd_ustring(1, c));
        }
        const qd::hangul::Jamo jamo = qd::hangul::Decompose(d);
        AddJamo(*syllable, jamo.leading);
        AddJamo(*syllable, jamo.vowel);
        if (jamo.trailing != 0) AddJamo(*syllable, jamo.trailing);
        owned.push_back(std::move(syllable));
      } else if (IsLeading(d) && i + 1 < end && IsVowel(t[i + 1])) {
        const unsigned short v = t[i + 1];
        const bool hasFinal = i + 2 < end && IsFinal(t[i + 2]);
        const unsigned short f = hasFinal ? t[i + 2] : 0;
        auto syllable = std::make_unique<KoreanNameComponentEumjeol>(qd::hangul::Compose(d, v, f));
        AddJamo(*syllable, d);
        AddJamo(*syllable, v);
        if (hasFinal) AddJamo(*syllable, f);
        owned.push_back(std::move(syllable));
        // The loop's own ++i passes the leading letter; this adds the vowel and the final. U+1100
        // U+1161 U+11A8 make one syllable and move i by 3 in all.
        i += hasFinal ? 2 : 1;
      }
      // Anything else (a lone letter, an ideograph without reading) is skipped.
    }
    pos = SkipKorean(false, end, t, length);
  }
  auto name = std::make_unique<NameImpl>();
  name->SetLanguage(QD_LANGUAGE_KOREAN);
  std::vector<NameComponent*> handed;
  // NameParserFactory tests for Korean before it looks at the script, so a lookup with this Latin
  // script still leads to a Korean parser, not to the Latin one.
  if (owned.empty()) {
    auto c = std::make_unique<NameComponentImpl>();
    c->SetString(text);
    handed.push_back(c.release());
    name->SetScript(QD_ISO15924_Latn);
  } else {
    for (auto& c : owned) handed.push_back(c.release());
    name->SetScript(QD_ISO15924_Hang);
  }
  name->SetComponents(handed);
  return name.release();
}

} // namespace QDNM
