/*
 * Converts a Latin-letter name into Hangul candidates, recording which stretches are Korean,
 * foreign or of unknown origin. TranslateName splits the name at white space, and
 * TranslateNameToken decodes each token and passes the readings to KoreanTokenResults for their
 * origin. resToKCP turns those results into candidates with spans, operator+ sets how two of them
 * join, and KoreanNameResults turns the combined list back into results. The model and the origin
 * dictionary belong to LatnKorSingleton, which has to load them before a decoder can be built.
 */
#include "popular_spelling/latin_hangul_folk_translator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "popular_spelling/cross_product.h"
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

// Both codes must stay nonzero, because 0 stands for "no language" in OriginLanguage and resToKCP.
const unsigned kKorean = 26;
const unsigned kForeign = 11;
// Candidates asked of the decoder per token.
const size_t kCandidatesPerToken = 5;
// The least confidence of a decoded token: a weak reading of one token
// should not wipe out the product of a whole name.
const double kLeastTokenScore = 0.1;

// The language the origin dictionary gives the candidate: 26 for "native",
// 11 for any other value, 0 when it is not a key.
unsigned OriginLanguage(const QD_Rook7Dictionary* origins, const qd_ustring& text) {
  // Without a dictionary every token ends up with no language, so no two parts are ever written
  // together.
  if (origins == nullptr || text.empty()) return 0;
  QD_Dictionary::WordInfo info{};
  unsigned count = 1;
  if (!origins->FindExact(text.data(), static_cast<unsigned>(text.size()), nullptr, &info, count,
                          nullptr) ||
      count == 0) {
    return 0;
  }
  // The match is exact: "native" gives 26, while "Native" or a null value gives 11.
  return ValueIsWord(static_cast<const unsigned short*>(info.value), "native") ? kKorean : kForeign;
}

} // namespace

// Sets up the rule that operator+ keeps: languageSpans holds two offsets per entry of languages,
// and each token has its span in either languageSpans or unknownSpans, never in both.
std::vector<korCrossProduct> resToKCP(
    const std::vector<std::unique_ptr<TranslatorResult>>& results) {
  std::vector<korCrossProduct> out;
  out.reserve(results.size());
  for (const auto& result : results) {
    korCrossProduct c;
    c.name = result->TranslatedName();
    c.score = result->GetOverallConfidence();
    const unsigned* languages = result->GetLanguageOfOrigin();
    const unsigned language = languages != nullptr ? languages[0] : 0;
    if (language != 0) {
      c.languages = {language};
      c.languageSpans = {0, c.name.size()};
    } else {
      c.unknownSpans = {0, c.name.size()};
    }
    out.push_back(std::move(c));
  }
  return out;
}

korCrossProduct operator+(const korCrossProduct& left, const korCrossProduct& right) {
  // The last language recorded on the left decides, so a token without a
  // language between two Korean ones keeps the space after the first.
  const bool together = !left.languages.empty() && left.languages.back() == kKorean &&
                        !right.languages.empty() && right.languages.front() == kKorean;
  korCrossProduct joined;
  joined.name = left.name;
  // An empty left side has no language either, so it would put a space in front of the right name.
  if (!together) joined.name.push_back(BaseTranslator::SPACE);
  // Measured after the space, so that no span covers it. With a left name of 1 unit and right
  // spans {0, 2}, the shift is 2 and gives {2, 4}; written together, it is 1 and gives {1, 3}.
  const size_t shift = joined.name.size();
  joined.name += right.name;
  joined.score = left.score * right.score;
  joined.languages = left.languages;
  joined.languages.insert(joined.languages.end(), right.languages.begin(), right.languages.end());
  joined.languageSpans = left.languageSpans;
  for (size_t offset : right.languageSpans) joined.languageSpans.push_back(offset + shift);
  joined.unknownSpans = left.unknownSpans;
  for (size_t offset : right.unknownSpans) joined.unknownSpans.push_back(offset + shift);
  return joined;
}

void KoreanTokenResults(const std::vector<HMMDecodeResult>& candidates,
                        const QD_Rook7Dictionary* origins, unsigned maximum, qd_ustring token,
                        std::vector<std::unique_ptr<TranslatorResult>>& results) {
  // The list may already hold results of earlier calls, so the fallback below compares sizes
  // instead of testing for empty.
  const size_t before = results.size();
  const size_t count = std::min<size_t>(maximum, candidates.size());
  for (size_t i = 0; i < count; ++i) {
    const qd_ustring text = WithoutHyphens(candidates[i].text);
    // The lookup takes the text before compose, but the name and its span use the composed form,
    // whose length may differ.
    const unsigned language = OriginLanguage(origins, text);
    const qd_ustring composed = BaseTranslator::compose(text);
    const double score = candidates[i].score;
    // Raises a score of 0.03 to 0.1 and leaves 0.4 as it is. Tokens at 0.9, 0.8 and 0.03 thus
    // multiply to 0.072 instead of 0.0216.
    auto result = std::make_unique<TranslatorResult>(
        composed.c_str(), score < kLeastTokenScore ? kLeastTokenScore : score, nullptr, 0.0);
    if (language == 0) {
      const size_t span[2] = {0, composed.size()};
      result->setUnknownIndices(span, 2);
    }
    result->setLanguageOfOrigin(language);
    results.push_back(std::move(result));
  }
  capitalizeFirstLatinLetter(token);
  // Also reached when maximum is 0, so a call always appends at least one result and the token is
  // not lost from the name.
  if (results.size() == before) {
    auto echo = std::make_unique<TranslatorResult>(token.c_str(), 0.0, nullptr, 0.0);
    const size_t span[2] = {0, token.size()};
    echo->setUnknownIndices(span, 2);
    echo->setLanguageOfOrigin(0u);
    results.push_back(std::move(echo));
  }
}

void KoreanNameResults(const std::vector<korCrossProduct>& candidates,
                       std::vector<std::unique_ptr<TranslatorResult>>& results) {
  for (const korCrossProduct& c : candidates) {
    auto result = std::make_unique<TranslatorResult>(c.name.c_str(), c.score, nullptr, 0.0);
    if (!c.unknownSpans.empty()) {
      result->setUnknownIndices(c.unknownSpans.data(), c.unknownSpans.size());
    }
    // The last argument counts offsets, not languages: two tokens with a language pass 2 codes and
    // 4 offsets.
    if (!c.languages.empty()) {
      result->setLanguageOfOrigin(c.languages.data(), c.languageSpans.data(),
                                  c.languageSpans.size());
    }
    results.push_back(std::move(result));
  }
}

TranslatorLatnFolkToHangKorNative::TranslatorLatnFolkToHangKorNative(const QD_Text_Domain& source,
                                                                     const QD_Text_Domain& target)
    : BaseTranslator(source, target) {
  LatnKorSingleton* models = LatnKorSingleton::GetTheSingleton();
  // Has to come before model() and dictionary(), which are null until the load succeeds. Both
  // pointers stay owned by the singleton, whose Finalize frees what they point to, so the
  // translator must not be used after that.
  models->FullyInitialize();
  decoder_ = std::make_unique<hmm::HMMTreeDecoder>(models->model(), true, false);
  origins_ = models->dictionary();
}

TranslatorLatnFolkToHangKorNative::~TranslatorLatnFolkToHangKorNative() = default;

void TranslatorLatnFolkToHangKorNative::TranslateNameToken(
    const qd_ustring& token, unsigned, unsigned maximum,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  qd_ustring copy = token;
  Transliterator::lowercase(copy);
  // The decoder and the fallback both get this form: "Ab-Cd" is decoded as "abcd" and, without a
  // reading, comes back as "Abcd".
  copy = WithoutHyphens(copy);
  std::vector<HMMDecodeResult> candidates;
  try {
    // The request stays at five whatever maximum is; a smaller maximum only trims the list
    // afterwards.
    candidates = decoder_->decodeN(copy, kCandidatesPerToken, GetGmThreshold());
  } catch (const qd::kyt::HMMException& e) {
    throw qd::kyt::TranslatorComputationException(e.message);
  }
  KoreanTokenResults(candidates, origins_, maximum, copy, results);
}

void TranslatorLatnFolkToHangKorNative::TranslateName(
    const unsigned short* name, unsigned entityType, unsigned, unsigned capacity,
    std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const qd_ustring text = preTranslateProcess(name);
  std::vector<qd_ustring> tokens;
  std::vector<size_t> offsets;
  WhitespaceTokenize(text, tokens, offsets);
  // The token results serve only as input to the combination: they live
  // in a scratch list, so that a failure part-way appends nothing.
  std::vector<korCrossProduct> candidates;
  std::vector<std::unique_ptr<TranslatorResult>> scratch;
  // Covers a name without tokens too, which is why the whole text is passed and not tokens[0]. The
  // candidates keep the decoder's order here, as there is nothing to combine.
  if (tokens.size() < 2) {
    TranslateNameToken(text, entityType, capacity, scratch);
    candidates = resToKCP(scratch);
  } else {
    for (const qd_ustring& token : tokens) {
      // TranslateNameToken appends, so without this the previous token's readings would be
      // combined again as readings of the current one.
      scratch.clear();
      TranslateNameToken(token, entityType, capacity, scratch);
      crossProduct(candidates, resToKCP(scratch), capacity, moreLikely());
    }
  }
  KoreanNameResults(candidates, results);
}

LatnToHangKorFolkTranslatorFactory::LatnToHangKorFolkTranslatorFactory() {
  // The registry is given this object's address, so the factory must outlive its registration;
  // RegisterPopularSpellingTranslators holds it in a static.
  RegisterFolkPairs(*this, QD_ISO15924_Hang, QD_LANGUAGE_KOREAN,
                    {QD_LANGUAGE_KOREAN, QD_LANGUAGE_ENGLISH});
}

LatnToHangKorFolkTranslatorFactory::~LatnToHangKorFolkTranslatorFactory() = default;

qd::kyt::Translator* LatnToHangKorFolkTranslatorFactory::CreateTranslator(
    const qd::kyt::TranslationPair& pair) {
  // The first call may load the model and the dictionary, and so can be slow or throw.
  return new TranslatorLatnFolkToHangKorNative(pair.GetSourceDomain(), pair.GetTargetDomain());
}

} // namespace internal
} // namespace kyt
} // namespace qd
