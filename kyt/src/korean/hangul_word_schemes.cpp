/*
 * Romanises tokens of Hangul by table, with one WordScheme subclass per scheme. Each constructor
 * hands the base its scheme's tables and singleton, and the tables do the letter work. The rest
 * happens before mapping: preProcess overrides write hyphens into the tokens and then call the
 * base, and one scheme also cuts given names into pieces. Syllable starts are found on jamo, but
 * syllables are counted on a composed copy.
 */
#include "korean/hangul_word_schemes.h"

#include "korean/hangul_latin_tables.h"
#include "korean/hangul_normalization.h"
#include "translit/russian_cyrillic_tables.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

SimpleXLitSingleton mcrSingleton;
SimpleXLitSingleton kordaSingleton;
SimpleXLitSingleton moctSingleton;
SimpleXLitSingleton icSingleton;
SimpleXLitSingleton folkSingleton;

const unsigned kEntityPerson = 0x10000;
// Compared with the upper half alone, so 0x00050000 and 0x00050001 both match, whereas
// kEntityPerson must equal the whole value.
const unsigned kEntityGeoPolitical = 0x0005; // upper 16 bits

bool isLeadingConsonant(unsigned short unit) { return unit >= 0x1100 && unit <= 0x115E; }

// A hyphen before every leading consonant of the token but its first unit.
void hyphenateSyllables(qd_ustring& token) {
  qd_ustring out;
  out.reserve(token.size() + 4);
  for (size_t i = 0; i < token.size(); ++i) {
    // Only conjoining jamo match, so the token must be decomposed: 1106 1175 11AB 1109 116E gets
    // its hyphen before 1109.
    if (i > 0 && isLeadingConsonant(token[i])) out += Transliterator::HYPHEN;
    out += token[i];
  }
  token.swap(out);
}

void hyphenateGivenNames(std::vector<KYTToken>& tokens, unsigned entityType) {
  if (entityType != 0 && entityType != kEntityPerson) return;
  for (size_t n = 0; n < tokens.size(); ++n) {
    const qd_ustring composed = composeKorean(tokens[n].text);
    // Counted on the composed copy, where a syllable is one unit. Of 김 and 민수 only the second is
    // split; a lone 김민수 is split at each syllable, and a three-syllable token after the first
    // stays whole.
    if ((composed.size() == 2 && n != 0) || tokens.size() == 1) hyphenateSyllables(tokens[n].text);
  }
}

} // namespace

bool isAdministrativeUnitEumjeol(unsigned short syllable) {
  switch (syllable) {
  case 0xB3C4:
  case 0xC2DC:
  case 0xAD6C:
  case 0xAD70:
  case 0xC74D:
  case 0xBA74:
  case 0xB9AC:
  case 0xB3D9:
  case 0xAC00: return true;
  default: return false;
  }
}

HangulMcrWords::HangulMcrWords(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : WordScheme(source, target, mcrSingleton,
                 {x_HANG_to_LATN_KO_MCR_INITIAL, x_HANG_to_LATN_KO_MCR, x_HANG_to_LATN_KO_MCR_FINAL,
                  x_EMPTY_TABLE}) {}

HangulKordaWords::HangulKordaWords(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : WordScheme(source, target, kordaSingleton,
                 {x_EMPTY_TABLE, x_HANG_to_LATN_KO_KORDA, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}

HangulMoctWords::HangulMoctWords(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : WordScheme(
          source, target, moctSingleton,
          {x_HANG_to_LATN_KO_MOCT_INITIAL, x_HANG_to_LATN_KO_MOCT, x_EMPTY_TABLE, x_EMPTY_TABLE}) {}

void HangulMoctWords::preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const {
  if (!tokens.empty() && (entityType >> 16) == kEntityGeoPolitical) {
    // An administrative syllable is Hangul, so a name ending in one ends
    // in Korean script: that test alone decides.
    qd_ustring composed = composeKorean(tokens.back().text);
    // A name that is the syllable alone gets no hyphen. 경기도 becomes 경기-도: the last unit is
    // overwritten by the hyphen and then appended again.
    if (composed.size() > 1 && isAdministrativeUnitEumjeol(composed.back())) {
      const unsigned short unit = composed.back();
      composed.back() = HYPHEN;
      composed += unit;
      tokens.back().text = composed;
    }
  }
  for (KYTToken& token : tokens) {
    // The hyphenated token was left composed above, so this loop must come after it; tokens
    // already in jamo are not rebuilt.
    if (!isDecomposedKorean(token.text)) token.text = decomposeKorean(token.text);
  }
  WordScheme::preProcess(tokens, entityType);
}

void HangulMoctWords::mapNameTokens(const std::vector<KYTToken>& input, unsigned entityType,
                                    std::vector<KYTToken>& output) const {
  if ((entityType != 0 && entityType != kEntityPerson) || input.size() < 2) {
    mapTokens(input, output);
    return;
  }
  // A syllable opening with this jamo starts with a vowel sound, so no cut is made before it.
  const unsigned short kSilentIeung = 0x110B;
  auto isTrailingConsonant = [](unsigned short u) { return u >= 0x11A8 && u <= 0x11C2; };
  for (size_t n = 0; n < input.size(); ++n) {
    const qd_ustring& text = input[n].text;
    std::vector<KYTToken> pieces;
    size_t start = 0;
    // With n at 0 the loop never runs, which keeps the first token in one piece. 복남, 1107 1169
    // 11A8 1102 1161 11B7, is cut at i = 3.
    for (size_t i = 1; n > 0 && i < text.size(); ++i) {
      if (isTrailingConsonant(text[i - 1]) && isLeadingConsonant(text[i]) &&
          text[i] != kSilentIeung) {
        pieces.push_back({text.substr(start, i - start), input[n].known});
        start = i;
      }
    }
    pieces.push_back({text.substr(start), input[n].known});
    std::vector<KYTToken> mapped;
    mapTokens(pieces, mapped);
    KYTToken token{qd_ustring(), input[n].known};
    for (const KYTToken& piece : mapped) token.text += piece.text;
    output.push_back(std::move(token));
  }
}

HangulIcWords::HangulIcWords(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : WordScheme(
          source, target, icSingleton,
          {x_EMPTY_TABLE, x_HANG_to_LATN_KO_IC, x_EMPTY_TABLE, x_HANG_to_LATN_KO_IC_ENTIRE}) {}

void HangulIcWords::preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const {
  // Needs tokens that are already jamo: unlike HangulMoctWords, nothing here decomposes them
  // first.
  hyphenateGivenNames(tokens, entityType);
  WordScheme::preProcess(tokens, entityType);
}

HangulFolkWords::HangulFolkWords(const QD_Text_Domain& source, const QD_Text_Domain& target)
    : WordScheme(
          source, target, folkSingleton,
          {x_EMPTY_TABLE, x_HANG_to_LATN_KO_FOLK, x_EMPTY_TABLE, x_HANG_to_LATN_KO_FOLK_ENTIRE}) {}

void HangulFolkWords::preProcess(std::vector<KYTToken>& tokens, unsigned entityType) const {
  hyphenateGivenNames(tokens, entityType);
  WordScheme::preProcess(tokens, entityType);
}

} // namespace internal
} // namespace kyt
} // namespace qd
