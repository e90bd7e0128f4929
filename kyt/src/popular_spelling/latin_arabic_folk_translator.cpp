// The Latin-to-Arabic popular-spelling translator: words of the name, the
// candidates of each word ranked and numbered, the model fallback and the
// echo, and the joined result of a name of several words.
//
// A word that is the definite article alone adds no text of its own: its
// first result says so (part of speech "Definite Article", flag 8), and the
// next word is looked up with the article in front. A word's confidence is
// its rank (1, 1/2, 1/3, ...); the common path normalises them.
#include "popular_spelling/latin_arabic_folk_translator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "arabic_names/ar_singleton.h"
#include "framework/prepare_words.h"
#include "framework/registry.h"
#include "popular_spelling/popular_spelling_factories.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"
#include "translit/latin_capitalization.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const unsigned kCreationOptions = 391;
// Option bit 3, and the flag word of a candidate with the article: the
// word is taken to carry the definite article.
const unsigned kArticle = 8;
const unsigned kArabicLanguage = 2;
const unsigned kForeignLanguage = 11;

} // namespace

TranslatorLatnFolkToArabArNative::TranslatorLatnFolkToArabArNative(const QD_Text_Domain& source,
                                                                   const QD_Text_Domain& target)
    : BaseTranslator(source, target) {
  SetOptions(kCreationOptions);
  SetMinimumConfidence(0.0);
  SetGmThreshold(0.0);
  LatnAraSingleton* model = LatnAraSingleton::GetTheSingleton();
  model->FullyInitialize();
  decoder_ = std::make_unique<hmm::HMMTreeDecoder>(model->model(), true, false);
}

TranslatorLatnFolkToArabArNative::~TranslatorLatnFolkToArabArNative() = default;

void TranslatorLatnFolkToArabArNative::TranslateNameToken(
    const qd_ustring& input, unsigned, unsigned languageOfOrigin, unsigned maximum,
    std::vector<std::unique_ptr<TranslatorResult>>& results, bool& article) const {
  TranslatorLatnFolkToArabArNativeState state;
  state.article = article;
  if (GetOptions() & kArticle) state.article = article = true;

  qd_ustring token = input;
  Transliterator::lowercase(token);
  ComputeOneFuzromajiPossibilitySet(token, state);

  // A word whose candidates are all fixed ones has looked nothing up, and
  // the ranking reads the models' rank dictionary.
  ARSingleton* models = ARSingleton::GetTheSingleton();
  models->FullyInitialize();
  models->SortAndFilterDictResults(state.candidates);
  models->FilterDEDuplicates(0, true, state.candidates);

  unsigned rank = 1;
  for (const DictResult& d : state.candidates) {
    if (results.size() >= maximum) break;
    const bool foreign = SameText(d.pos, FOREIGN_NAME_POS);
    if (languageOfOrigin == kArabicLanguage && foreign) continue;
    const double confidence = 1.0 / rank;
    if (!(confidence > GetGmThreshold())) break;
    auto result = std::make_unique<TranslatorResult>(d.vocalized.c_str(), confidence, nullptr, 0.0);
    if (GetOptions() != 0) {
      TokenInfo info;
      info.pos = d.pos;
      info.opaqueFlags = d.article ? kArticle : 0;
      info.gloss = d.gloss;
      result->setTokInfo(&info, 1);
    }
    if (foreign) {
      result->setLanguageOfOrigin(kForeignLanguage);
    } else if (SameText(d.pos, PN_POS)) {
      result->setLanguageOfOrigin(kArabicLanguage);
    } else {
      result->setLanguageOfOrigin(0u);
    }
    results.push_back(std::move(result));
    ++rank;
  }

  if (results.empty() && GetGmThreshold() > 0) {
    std::vector<HMMDecodeResult> decoded;
    try {
      decoded = decoder_->decodeN(token, maximum, GetGmThreshold());
    } catch (const qd::kyt::HMMException& e) {
      throw qd::kyt::TranslatorComputationException(e.message);
    }
    const size_t count = std::min<size_t>(decoded.size(), maximum);
    for (size_t k = 0; k < count; ++k) {
      const HMMDecodeResult& d = decoded[k];
      double score = d.score;
      if (d.garbage && score < GetMinimumConfidence()) score = GetGmThreshold();
      auto result = std::make_unique<TranslatorResult>(d.text.c_str(), score, nullptr, 0.0);
      if (d.garbage) {
        const size_t span[2] = {0, d.text.size()};
        result->setUnknownIndices(span, 2);
      }
      results.push_back(std::move(result));
    }
  }

  capitalizeFirstLatinLetter(token);
  if (results.empty()) {
    auto echo = std::make_unique<TranslatorResult>(token.c_str(), 0.0, nullptr, 0.0);
    echo->setLanguageOfOrigin(languageOfOrigin);
    results.push_back(std::move(echo));
  }
}

void TranslatorLatnFolkToArabArNative::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned languageOfOrigin, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const qd_ustring text(name);
  std::vector<qd_ustring> words;
  PrepareWords(text, words, nullptr, nullptr, true);
  if (words.size() < 2) {
    bool article = false;
    TranslateNameToken(text, entityType, languageOfOrigin, capacity, results, article);
    return;
  }

  qd_ustring joined;
  bool article = false;
  size_t languagePosition = 0, unknownPosition = 0;
  std::vector<unsigned> languages;
  std::vector<size_t> languageSpans, unknownSpans;
  std::vector<std::unique_ptr<TranslatorResult>> word;
  for (size_t k = 0; k < words.size(); ++k) {
    word.clear();
    TranslateNameToken(words[k], entityType, languageOfOrigin, capacity, word, article);
    if (word.empty()) continue; // a capacity of 0 leaves even the echo out
    const TranslatorResult& first = *word.front();
    const unsigned* origin = first.GetLanguageOfOrigin();
    const unsigned language = origin != nullptr ? origin[0] : 0;
    if (first.GetNumTokInfo() > 0) {
      const TokenInfo& info = first.GetTokInfo()[0];
      article = (info.opaqueFlags & kArticle) != 0;
      if (SameText(info.pos, ART_POS)) continue;
    } else {
      article = false;
    }
    const size_t length = first.TranslatedName().size();
    joined += first.TranslatedName();
    if (k + 1 < words.size()) joined.push_back(SPACE);
    if (language != 0) {
      languages.push_back(language);
      languageSpans.push_back(languagePosition);
      languagePosition += length;
      languageSpans.push_back(languagePosition);
      languagePosition += 1;
    } else {
      languagePosition += length + 1;
    }
    if (first.GetNumIndices() > 0) {
      unknownSpans.push_back(unknownPosition);
      unknownPosition += length;
      unknownSpans.push_back(unknownPosition);
      unknownPosition += 1;
    } else {
      unknownPosition += length + 1;
    }
  }

  auto result = std::make_unique<TranslatorResult>(joined.c_str(), 1.0, nullptr, 0.0);
  if (!languages.empty())
    result->setLanguageOfOrigin(languages.data(), languageSpans.data(), languageSpans.size());
  if (!unknownSpans.empty()) result->setUnknownIndices(unknownSpans.data(), unknownSpans.size());
  results.push_back(std::move(result));
}

LatnToArabArFolkTranslatorFactory::LatnToArabArFolkTranslatorFactory() {
  RegisterFolkPairs(*this, QD_ISO15924_Arab, QD_LANGUAGE_ARABIC, {QD_LANGUAGE_ARABIC});
}

LatnToArabArFolkTranslatorFactory::~LatnToArabArFolkTranslatorFactory() = default;

qd::kyt::Translator* LatnToArabArFolkTranslatorFactory::CreateTranslator(
    const qd::kyt::TranslationPair& pair) {
  return new TranslatorLatnFolkToArabArNative(pair.GetSourceDomain(), pair.GetTargetDomain());
}

} // namespace internal
} // namespace kyt
} // namespace qd
