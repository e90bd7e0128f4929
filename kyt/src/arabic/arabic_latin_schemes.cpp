/*
 * Turns vocalised Arabic-script tokens into Latin ones. Preprocessing splits the definite article
 * off its noun; the assimilating schemes then fit the article to a following sun letter and write
 * shadda as a doubled letter. The order matters, because assimilation looks for an article that is
 * a token of its own. Doubling calls the scheme's own process on a single letter to learn how it
 * is written in Latin. Mapping goes token by token through the scheme's table, and postprocessing
 * sets capitals and the spaces between words.
 */
#include "arabic/arabic_latin_schemes.h"

#include "arabic/arabic_letters.h"
#include "translit/latin_capitalization.h"
#include "translit/russian_cyrillic_tables.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

// The deity forms that keep their article.
const qd_ustring kDeityForms[] = {
    {kAlef, kFatha, kLam, kLam, kShadda, kSuperscriptAlef, kHeh}, // Allah
    {kAlef, kFatha, kLam, kLam, kFatha, kHeh, kSukun},            // Pashto, Persian
    {kAlef, kLam, kLam, kHeh, kSukun},
    {kAlef, kLam, kLam, kHeh},
    {kAlef, kDamma, kLam, kLam, kFatha, kHeh, kSukun},
    {kAlef, kKasra, kLam, kLam, kFatha, kHeh, kSukun},
};

constexpr unsigned kLetterAlone = 0x10000; // entity type of a single letter

} // namespace

bool Transliterator_Arab_to_Latn::SunArabP(unsigned short unit) { return IsSunLetter(unit); }

bool Transliterator_Arab_to_Latn::SunLatnP(unsigned short unit) {
  return unit == 'd' || unit == 'l' || unit == 'n' || unit == 'r' || unit == 's' || unit == 't' ||
         unit == 'z';
}

// Returns the length of the article, not a position: alef, fatha, lam, sukun gives 4, and without
// the sukun 3. An article written without its vowel is not recognised and gives npos.
size_t Transliterator_Arab_to_Latn::findDefiniteArticlePrefixInArab(const qd_ustring& text) {
  if (text.size() <= 2) return qd_ustring::npos;
  if (text[0] != kAlef || !IsShortVowel(text[1]) || text[2] != kLam) return qd_ustring::npos;
  return text.size() > 3 && text[3] == kSukun ? 4 : 3;
}

// Compares the whole text, marks included, so a deity name with other marks or an added ending
// does not count.
bool Transliterator_Arab_to_Latn::isDeity(const qd_ustring& text) {
  for (const qd_ustring& form : kDeityForms)
    if (text == form) return true;
  return false;
}

void Transliterator_Arab_to_Latn::unglomDefiniteArticle(std::vector<KYTToken>& tokens) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const qd_ustring& text = tokens[i].text;
    if (text.size() <= 3 || isDeity(text)) continue;
    const size_t prefix = findDefiniteArticlePrefixInArab(text);
    // A token that is nothing but the article stays whole, so no empty noun is made.
    if (prefix == qd_ustring::npos || text.size() <= prefix) continue;
    // Copied first, because text refers into the vector: the erase changes it and the insert can
    // move it.
    KYTToken article{text.substr(0, prefix), tokens[i].known};
    tokens[i].text.erase(0, prefix);
    tokens.insert(tokens.begin() + static_cast<long>(i), std::move(article));
    // The noun now stands at i + 1; stepping over it keeps a noun that itself begins like an
    // article from being split again.
    ++i;
  }
}

void Transliterator_Arab_to_Latn::assimilateSunLetter(std::vector<KYTToken>& tokens) {
  for (size_t i = 0; i + 1 < tokens.size(); ++i) {
    qd_ustring& article = tokens[i].text;
    qd_ustring& noun = tokens[i + 1].text;
    // The first token must be an article and nothing more, that is, its prefix length equals its
    // size; npos fails this too.
    if (findDefiniteArticlePrefixInArab(article) != article.size() || noun.empty() ||
        !SunArabP(noun[0]))
      continue;
    // Index 2 is the lam. Alef, fatha, lam, sukun before noon, shadda, fatha becomes alef, fatha,
    // noon, sukun before noon, fatha.
    article[2] = noun[0];
    // The shadda of the sun letter now shows in the article.
    size_t k = 1;
    while (k < noun.size() && IsShortVowel(noun[k])) ++k;
    if (k < noun.size() && noun[k] == kShadda) noun.erase(k, 1);
  }
}

qd_ustring Transliterator_Arab_to_Latn::shaddaToGeminates(const qd_ustring& text,
                                                          unsigned short separator) const {
  qd_ustring out = text;
  for (size_t i = 1; i < out.size(); ++i) {
    if (out[i] != kShadda) continue;
    // Steps back over short vowels to the letter that the shadda doubles.
    size_t j = i;
    while (j > 0 && IsShortVowel(out[j - 1])) --j;
    out.erase(i, 1);
    // The next unit has moved into this place, so the loop must look here again.
    --i;
    if (j == 0) continue; // nothing to double
    const size_t letter = j - 1;
    if (letter > 0 && out[letter - 1] == out[letter]) continue; // written twice already
    std::vector<KYTToken> alone{{qd_ustring(1, out[letter]), true}}, latin;
    process(alone, kLetterAlone, latin);
    qd_ustring written;
    for (const KYTToken& t : latin) written += t.text;
    // Only a letter written as one Latin unit below 0x0250 is doubled; otherwise the shadda is
    // dropped and the letter stays single.
    if (written.size() != 1 || written[0] >= 0x0250) continue; // a longer form stays single
    qd_ustring twice(1, out[letter]);
    if (separator != 0) twice.insert(twice.begin(), separator);
    // The copy goes directly after the letter, before its vowel: b, fatha, shadda, t becomes b, b,
    // fatha, t, and i moves on so that the loop continues at t.
    out.insert(letter + 1, twice);
    i += twice.size();
  }
  return out;
}

void Transliterator_Arab_to_Latn::assimilateAndGeminate(std::vector<KYTToken>& tokens,
                                                        unsigned) const {
  // Must come first: it removes the shadda of a noun after an article, which would otherwise
  // double the noun's first letter as well.
  assimilateSunLetter(tokens);
  for (KYTToken& token : tokens) token.text = shaddaToGeminates(token.text, 0);
}

void Transliterator_Arab_to_Latn::preProcess(std::vector<KYTToken>& tokens,
                                             unsigned entityType) const {
  Transliterator::preProcess(tokens, entityType);
  unglomDefiniteArticle(tokens);
}

void Transliterator_Arab_to_Latn::postProcess(std::vector<KYTToken>& tokens,
                                              unsigned entityType) const {
  Transliterator::postProcess(tokens, entityType);
  for (size_t i = 0; i < tokens.size(); ++i) {
    // Works on a copy, so the token can keep its small letter.
    qd_ustring capital = tokens[i].text;
    const unsigned short changed = capitalizeFirstLatinLetter(capital);
    const bool vowel =
        changed == 'a' || changed == 'e' || changed == 'i' || changed == 'o' || changed == 'u';
    const qd_ustring& text = tokens[i].text;
    // A two-letter token such as "an" or "ad" stays small when another token follows; as the last
    // token, "an" becomes "An".
    const bool assimilated_article =
        vowel && text.size() == 2 && SunLatnP(text[1]) && i + 1 < tokens.size();
    if (!assimilated_article) tokens[i].text = capital;
  }
  // Added only after the loop above, whose article test needs the bare length of two.
  for (size_t i = 0; i + 1 < tokens.size(); ++i) tokens[i].text += SPACE;
}

void Transliterator_Arab_to_Latn_assimilating::preProcess(std::vector<KYTToken>& tokens,
                                                          unsigned entityType) const {
  Transliterator_Arab_to_Latn::preProcess(tokens, entityType);
  assimilateAndGeminate(tokens, entityType);
}

namespace {

// Each scheme has its own holder because the two use different main tables; all objects of a
// scheme share it.
SimpleXLitSingleton faMeltsSingleton, xxMeltsSingleton;

void MapTokens(const Transliterator& scheme, SimpleXLitSingleton& singleton,
               const SimpleXLitMappingTable* main, const std::vector<KYTToken>& input,
               std::vector<KYTToken>& output) {
  // Only the main table is the scheme's own; the other three places get the empty table.
  singleton.FullyInitialize(x_EMPTY_TABLE, main, x_EMPTY_TABLE, x_EMPTY_TABLE);
  for (const KYTToken& token : input)
    output.push_back({scheme.map(token.text, singleton.initialMap(), singleton.mainMap(),
                                 singleton.finalMap(), singleton.entireMap()),
                      token.known});
}

} // namespace

void Transliterator_Arab_to_Latn_fa_melts::preProcess(std::vector<KYTToken>& tokens,
                                                      unsigned entityType) const {
  Transliterator_Arab_to_Latn::preProcess(tokens, entityType);
  assimilateAndGeminate(tokens, entityType);
}

// Also answers shaddaToGeminates for a single letter. The entity type is ignored, so a letter
// alone is mapped by the same table as a name.
void Transliterator_Arab_to_Latn_fa_melts::process(const std::vector<KYTToken>& input, unsigned,
                                                   std::vector<KYTToken>& output) const {
  MapTokens(*this, faMeltsSingleton, x_ARAB_to_LATN_FA_MELTS, input, output);
}

void Transliterator_Arab_to_Latn_xx_melts::process(const std::vector<KYTToken>& input, unsigned,
                                                   std::vector<KYTToken>& output) const {
  MapTokens(*this, xxMeltsSingleton, x_ARAB_to_LATN_XX_MELTS, input, output);
}

} // namespace internal
} // namespace kyt
} // namespace qd
