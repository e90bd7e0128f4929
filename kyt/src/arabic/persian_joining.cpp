// Persian joining of vocalised tokens before romanisation: "Allah" and the
// article lean on their neighbours, and the affixes that the language's
// extra-information dictionary lists join the token they belong to.
#include "arabic/arab_singleton.h"
#include "arabic/arabic_letters.h"
#include "arabic/arabic_latin_schemes.h"

namespace qd {
namespace kyt {
namespace internal {

using namespace ar;

namespace {

const qd_ustring kPrefixMark(1, u'P'); // the dictionary's value for a prefix
const qd_ustring kSuffixMark(1, u'S'); // and for a suffix

// The letters after which the article keeps its own alef and vowel.
bool EndsInLongVowelLetter(const qd_ustring& token) {
  if (token.empty()) return false;
  const uint16_t last = token.back();
  // Waw is not listed, so a token ending in waw still takes the article; joinDefiniteArticle
  // shortens it first.
  return (last >= kAlefMadda && last <= kAlef) || last == kFarsiYeh || last == kE ||
         last == kAlefMaksura || last == kYeh;
}

void DropFinal(qd_ustring& text, uint16_t unit) {
  if (!text.empty() && text.back() == unit) text.pop_back();
}

bool Holds(const std::vector<qd_ustring>& values, const qd_ustring& value) {
  for (const qd_ustring& v : values)
    if (v == value) return true;
  return false;
}

} // namespace

// Merges the token into the one before it: a final sukun there gives way to a linking damma, and
// position steps back to the merged token. A first token has nothing to lean on and stays as it
// is.
void Transliterator_Arab_to_Latn_fa::joinAllah(std::vector<KYTToken>& tokens,
                                               size_t& position) const {
  if (position == 0) return;
  qd_ustring& previous = tokens[position - 1].text;
  DropFinal(previous, kSukun);
  previous += kDamma;
  previous += tokens[position].text;
  tokens.erase(tokens.begin() + static_cast<long>(position));
  --position;
}

// Needs a non-empty token after position, because next[0] is read unchecked. A sun letter absorbs
// the article's lam and is doubled with shadda instead; before any other letter the lam is kept.
void Transliterator_Arab_to_Latn_fa::joinDefiniteArticle(std::vector<KYTToken>& tokens,
                                                         size_t& position) const {
  const qd_ustring article = tokens[position].text;
  qd_ustring next = tokens[position + 1].text;
  if (IsSunLetter(next[0])) {
    if (next.size() < 2 || next[1] != kShadda) next.insert(1, 1, kShadda);
  } else {
    next.insert(0, 1, kLam);
  }
  const bool leanBack = position > 0 && !EndsInLongVowelLetter(tokens[position - 1].text);
  if (leanBack) {
    // "X-ul-Y": the previous token takes the article's vowel as damma.
    qd_ustring& previous = tokens[position - 1].text;
    if (!previous.empty() && previous.back() == kWaw) {
      previous.pop_back();
      // Waw and the damma before it spell one long vowel, so both go before the single damma is
      // added: a token ending in beh, damma, waw ends in beh, damma. The old damma is dropped only
      // when at least two units remain.
      if (previous.size() + 1 >= 3) DropFinal(previous, kDamma);
    }
    previous += kDamma;
    previous += next;
    tokens.erase(tokens.begin() + static_cast<long>(position),
                 tokens.begin() + static_cast<long>(position) + 2);
    --position;
  } else {
    // Two units of the article are enough here, because next already carries the lam or the
    // shadda.
    tokens[position].text = article.substr(0, 2) + next;
    tokens.erase(tokens.begin() + static_cast<long>(position) + 1);
  }
}

// Makes at most one join per call. A value listed as both prefix and suffix counts as a prefix,
// except on the last token, which can only lean back.
bool Transliterator_Arab_to_Latn_fa::joinAffixes(std::vector<KYTToken>& tokens,
                                                 size_t& position) const {
  qd_ustring key = tokens[position].text;
  // The lookup ignores a final kasra; the token itself keeps it unless it becomes the left part of
  // a join.
  DropFinal(key, kKasra);
  std::vector<qd_ustring> values;
  ArabSingleton::GetTheSingleton()->LookupInExtraInfoDictionary(GetSourceDomain().getLanguage(),
                                                                key, values);
  const bool prefix = Holds(values, kPrefixMark), suffix = Holds(values, kSuffixMark);
  const bool last = position + 1 == tokens.size();
  size_t first;
  if (prefix && !last) {
    first = position;
  } else if (suffix && position > 0) {
    first = position - 1;
  } else {
    return false;
  }
  qd_ustring& joined = tokens[first].text;
  DropFinal(joined, kKasra);
  joined += kSukun;
  joined += tokens[first + 1].text;
  tokens.erase(tokens.begin() + static_cast<long>(first) + 1);
  position = first;
  return true;
}

// Each join leaves position on the merged token, so the loop's increment goes on to the next
// unread one. No join steps back from position 0.
bool Transliterator_Arab_to_Latn_fa::joinAffixesAllahDefiniteArticle(std::vector<KYTToken>& tokens,
                                                                     unsigned) const {
  bool joined = false;
  for (size_t position = 0; position < tokens.size(); ++position) {
    const qd_ustring& text = tokens[position].text;
    if (isDeity(text)) {
      joinAllah(tokens, position);
    } else if (findDefiniteArticlePrefixInArab(text) == text.size() &&
               position + 1 < tokens.size() && !tokens[position + 1].text.empty()) {
      // The article prefix spans the whole token here, and a non-empty token follows, as the join
      // requires.
      joinDefiniteArticle(tokens, position);
    }
    joined = joinAffixes(tokens, position);
    // The text is fetched again because the joins erase tokens, and it is converted last so that a
    // shadda added by the article is included.
    tokens[position].text = shaddaToGeminates(tokens[position].text, kSukun);
  }
  return joined;
}

} // namespace internal
} // namespace kyt
} // namespace qd
