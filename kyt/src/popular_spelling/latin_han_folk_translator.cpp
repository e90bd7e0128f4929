/*
 * Turns each token of a Latin-spelled name into scored character renderings, then builds
 * whole-name candidates from them. TranslateName splits the name, TranslateNameToken decodes a
 * token and passes the pinyin to ChineseTokenResults for lookup and ranking, and JoinChineseToken
 * extends the candidates token by token from left to right. ChineseNameResults converts the final
 * list at the end, so a failure on a later token leaves the caller's results untouched. Scores
 * matter within one token; between whole names the rank is the position in the list.
 */
#include "popular_spelling/latin_han_folk_translator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "popular_spelling/popular_spelling_factories.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "popular_spelling/popular_spelling_text.h"
#include "qd_kyt_exceptions.h"
#include "translit/latin_capitalization.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned kChinese = 6;
const unsigned kForeign = 11;
const size_t kCandidatesPerToken = 5;
// Sets a foreign name written in characters off from its neighbours.
const unsigned short kMiddleDot = 0x00B7;

// The dictionary's value for the spelling, null when it is not a key.
const unsigned short* PinyinValue(const QD_Rook7Dictionary* dictionary, const qd_ustring& pinyin) {
  if (dictionary == nullptr) return nullptr;
  QD_Dictionary::WordInfo info{};
  // Goes in as 1 because there is room for a single info; a hit needs both a true return and a
  // count that is not 0.
  unsigned count = 1;
  if (!dictionary->FindExact(pinyin.data(), static_cast<unsigned>(pinyin.size()), nullptr, &info,
                             count, nullptr) ||
      count == 0) {
    return nullptr;
  }
  return static_cast<const unsigned short*>(info.value);
}

} // namespace

void ChineseTokenResults(const std::vector<HMMDecodeResult>& candidates,
                         const QD_Rook7Dictionary* dictionary, unsigned maximum, qd_ustring token,
                         std::vector<tokenResult>& renderings) {
  std::vector<tokenResult> found;
  for (const HMMDecodeResult& candidate : candidates) {
    // Stops the whole loop rather than skipping one entry, so candidates after an empty text are
    // not looked up.
    if (candidate.text.empty()) break; // the decoder's list ends here
    for (PinyinEntry& entry : ParsePinyinValue(PinyinValue(dictionary, candidate.text), maximum)) {
      const unsigned language = entry.foreign ? kForeign : kChinese;
      // The first occurrence wins and keeps its pinyin and score, even if a later spelling would
      // score the same characters higher. Equal characters with a different origin remain separate
      // renderings.
      const bool seen = std::any_of(found.begin(), found.end(), [&](const tokenResult& r) {
        return r.language == language && r.text == entry.characters;
      });
      if (seen) continue;
      tokenResult r;
      r.text = std::move(entry.characters);
      r.pinyin = candidate.text;
      r.language = language;
      // Weighs the dictionary's probability by the decoder's score: an entry of 0.5 under a
      // spelling scored 0.4 ranks with 0.2.
      r.score = entry.probability * candidate.score;
      r.unknown = candidate.garbage;
      found.push_back(std::move(r));
    }
  }
  // Stable, so renderings with equal scores stay in the decoder's order of spellings and, under
  // one spelling, in the order of its entries.
  std::stable_sort(found.begin(), found.end(), tokResultCompStruct());
  const size_t before = renderings.size();
  const size_t count = std::min<size_t>(maximum, found.size());
  for (size_t i = 0; i < count; ++i) renderings.push_back(std::move(found[i]));
  // Compares with the size on entry, since the caller's list may already hold renderings. A
  // maximum of 0 also ends here, so the token still yields its echo and at least one rendering is
  // appended in each case.
  if (renderings.size() == before) {
    capitalizeFirstLatinLetter(token);
    tokenResult echo;
    echo.text = token;
    echo.unknown = true;
    renderings.push_back(std::move(echo));
  }
}

std::vector<nameResult> makeNameStructsFromTokenStructs(std::vector<tokenResult> renderings) {
  std::vector<nameResult> out;
  out.reserve(renderings.size());
  for (tokenResult& r : renderings) {
    nameResult n;
    // The text is moved first, so the spans below must take their length from n.name; r.text can
    // no longer be relied on. Spans are start and end pairs with the end exclusive: two units of
    // text give {0, 2}.
    n.name = std::move(r.text);
    n.pinyin = std::move(r.pinyin);
    if (r.language != 0) {
      n.languages = {r.language};
      n.languageSpans = {0, n.name.size()};
    }
    if (r.unknown) n.unknownSpans = {0, n.name.size()};
    out.push_back(std::move(n));
  }
  return out;
}

// Builds the product of the names so far and the new token's renderings. Spans already recorded
// are copied unchanged, which is correct because a name only ever grows at its end. The product
// goes into a separate list and is swapped in last, since the old candidates are read throughout
// the loops.
void JoinChineseToken(std::vector<nameResult>& candidates,
                      const std::vector<tokenResult>& renderings, size_t maximum) {
  if (candidates.empty()) {
    candidates = makeNameStructsFromTokenStructs(renderings);
  } else {
    std::vector<nameResult> joined;
    joined.reserve(candidates.size() * renderings.size());
    for (const nameResult& c : candidates) {
      for (const tokenResult& r : renderings) {
        nameResult n;
        const bool separated =
            (!c.languages.empty() && c.languages.back() == kForeign) || r.language == kForeign;
        n.name = c.name;
        if (separated) n.name.push_back(kMiddleDot);
        // Taken after the dot is added, so no span covers it. A foreign rendering of 3 units after
        // a name of 2 puts the dot at 2 and gets the span 3 to 6.
        const size_t start = n.name.size();
        n.name += r.text;
        // Pinyin is always spaced, whatever joins the characters.
        n.pinyin = c.pinyin;
        n.pinyin.push_back(BaseTranslator::SPACE);
        n.pinyin += r.pinyin;
        n.languages = c.languages;
        n.languageSpans = c.languageSpans;
        n.unknownSpans = c.unknownSpans;
        if (r.language != 0) {
          n.languages.push_back(r.language);
          n.languageSpans.push_back(start);
          n.languageSpans.push_back(start + r.text.size());
        }
        if (r.unknown) {
          n.unknownSpans.push_back(start);
          n.unknownSpans.push_back(start + r.text.size());
        }
        joined.push_back(std::move(n));
      }
    }
    // No re-sorting: the loops' order pairs the earlier tokens' first
    // candidates with this token's best renderings.
    if (joined.size() > maximum) joined.resize(maximum);
    candidates.swap(joined);
  }
}

void ChineseNameResults(const std::vector<nameResult>& candidates,
                        std::vector<std::unique_ptr<TranslatorResult>>& results) {
  for (const nameResult& c : candidates) {
    qd_ustring pinyin = c.pinyin;
    capitalizeFirstLatinLetterEachToken(pinyin);
    // The confidence is the same for each candidate, so the order of appending is what conveys the
    // ranking to the caller.
    auto result = std::make_unique<TranslatorResult>(c.name.c_str(), 1.0, pinyin.c_str(), 1.0);
    result->setLanguageOfOrigin(c.languages.data(), c.languageSpans.data(), c.languageSpans.size());
    if (!c.unknownSpans.empty()) {
      result->setUnknownIndices(c.unknownSpans.data(), c.unknownSpans.size());
    }
    results.push_back(std::move(result));
  }
}

TranslatorLatnFolkToHaniZhoNative::TranslatorLatnFolkToHaniZhoNative(const QD_Text_Domain& source,
                                                                     const QD_Text_Domain& target)
    : BaseTranslator(source, target) {
  LatnZhoSingleton* models = LatnZhoSingleton::GetTheSingleton();
  // Has to come before model() and dictionary() are read, as it is what loads them. The decoder
  // belongs to this translator, but the dictionary is borrowed from the singleton and must not be
  // deleted here.
  models->FullyInitialize();
  decoder_ = std::make_unique<hmm::HMMTreeDecoder>(models->model(), true, false);
  dictionary_ = models->dictionary();
}

TranslatorLatnFolkToHaniZhoNative::~TranslatorLatnFolkToHaniZhoNative() = default;

void TranslatorLatnFolkToHaniZhoNative::TranslateNameToken(
    const qd_ustring& token, unsigned, unsigned maximum,
    std::vector<tokenResult>& renderings) const {
  // The lowercased copy serves both as the decoder's input and as the echo, so an untranslated
  // "LEE" comes back as "Lee", not in its original capitals.
  qd_ustring copy = token;
  Transliterator::lowercase(copy);
  std::vector<HMMDecodeResult> candidates;
  // Only the decoder's own exception is translated to the type callers expect; others pass
  // through. Nothing has been added to the renderings by then.
  try {
    candidates = decoder_->decodeN(copy, kCandidatesPerToken, 0.0);
  } catch (const qd::kyt::HMMException& e) {
    throw qd::kyt::TranslatorComputationException(e.message);
  }
  ChineseTokenResults(candidates, dictionary_, maximum, copy, renderings);
}

void TranslatorLatnFolkToHaniZhoNative::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const qd_ustring text = preTranslateProcess(name);
  std::vector<qd_ustring> tokens;
  std::vector<size_t> offsets;
  WhitespaceTokenize(text, tokens, offsets);
  std::vector<nameResult> candidates;
  // Covers an empty name as well as a single token: the processed text itself is then handed on,
  // so a name without tokens still goes through the decoder and the echo.
  if (tokens.size() < 2) {
    std::vector<tokenResult> renderings;
    TranslateNameToken(text, entityType, capacity, renderings);
    candidates = makeNameStructsFromTokenStructs(std::move(renderings));
  } else {
    for (const qd_ustring& token : tokens) {
      // Must start empty for each token, because TranslateNameToken appends; renderings left from
      // the previous token would be joined as if they belonged to this one.
      std::vector<tokenResult> renderings;
      TranslateNameToken(token, entityType, capacity, renderings);
      JoinChineseToken(candidates, renderings, capacity);
    }
  }
  ChineseNameResults(candidates, results);
}

LatnToHaniZhoFolkTranslatorFactory::LatnToHaniZhoFolkTranslatorFactory() {
  RegisterFolkPairs(*this, QD_ISO15924_Hani, QD_LANGUAGE_CHINESE,
                    {QD_LANGUAGE_CHINESE, QD_LANGUAGE_ENGLISH});
}

LatnToHaniZhoFolkTranslatorFactory::~LatnToHaniZhoFolkTranslatorFactory() = default;

// Returns a new object through a raw pointer, so the caller takes ownership. Each call builds its
// own decoder, while the model and dictionary are shared through the singleton; a failure to load
// them is thrown from here.
qd::kyt::Translator* LatnToHaniZhoFolkTranslatorFactory::CreateTranslator(
    const qd::kyt::TranslationPair& pair) {
  return new TranslatorLatnFolkToHaniZhoNative(pair.GetSourceDomain(), pair.GetTargetDomain());
}

} // namespace internal
} // namespace kyt
} // namespace qd
