// Construction, tuning and translation of the Russian name translator.
#include "name_translators/ru_translator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/registry.h"
#include "framework/string_helpers.h"
#include "framework/translator_options.h"
#include "name_translators/ru_singleton.h"
#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"
#include "qd_xtransforms.h"
#include "qd_xwchar.h"
#include "translit/cyrillic_word_scheme.h"
#include "translit/latin_capitalization.h"
#include "translit/transliterator.h"

namespace qd {
namespace kyt {
namespace internal {

const double RUTranslator::LAMBDA0 = 0.0001;
const double RUTranslator::LAMBDA1 = 0.1;
const double RUTranslator::LAMBDA2 = 0.00001;
const double RUTranslator::LAMBDA3 = 0.0000001;
const size_t RUTranslator::MAXMOD0 = 3000;
const size_t RUTranslator::MAXMOD1 = 1000;
const size_t RUTranslator::MAXMOD2 = 10000;
const size_t RUTranslator::MAXMOD3 = 20000;

namespace {

const unsigned kRussian = QD_LANGUAGE_RUSSIAN; // 41
const unsigned kEnglish = QD_LANGUAGE_ENGLISH; // 11
const double kPreferredBias = 1.01;
// The Russian class of the origin classifier; class 0 is foreign.
const unsigned kRussianClass = 1;

// capitalizeFirstLatinLetterEachToken of a text, which for a text without
// white space is capitalizeFirstLatinLetter of it.
void CapitalizeToken(qd_ustring& text) {
  for (unsigned short unit : text) {
    if (BaseTranslator::IsTokenSeparator(unit)) {
      capitalizeFirstLatinLetterEachToken(text);
      return;
    }
  }
  if (!text.empty()) capitalizeFirstLatinLetter(text);
}

} // namespace

RUTranslator::RUTranslator(const qd::kyt::TranslationPair& pair)
    : BaseTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()) {
  RUSingleton* models = RUSingleton::GetTheSingleton();
  models->FullyInitialize();
  useGarbageModel_ = (GetOptions() & 0x1) != 0;
  decoder_ = std::make_unique<hmm::HMMTreeDecoder>(models->Model(), useGarbageModel_, true);
  decoder_->threshold = LAMBDA0;
  decoder_->queueLimit = MAXMOD0;
  // Russian tokens go to the scheme transliterator of the target's script
  // and scheme. The registry's pairs do not change while the library is
  // loaded and a transliterator keeps no state between names, so one made
  // now serves every token. A target in the source's script (the identity
  // pair, and the bad pair) never romanises a token; asking the registry
  // for it would make this translator again.
  const QD_Text_Domain target = GetTargetDomain();
  if (target.getScript() != GetSourceDomain().getScript()) {
    const qd::kyt::TranslationPair scheme(
        QD_Text_Domain(QD_ISO15924_Cyrl, QD_LANGUAGE_RUSSIAN, QD_XLIT_SCHEME_NATIVE),
        QD_Text_Domain(target.getScript(), QD_LANGUAGE_RUSSIAN, target.getXlitScheme()), nullptr,
        0);
    scheme_.reset(Singleton::GetTheSingleton()->CreateTranslator(scheme));
    // The registry's Cyrillic schemes take a token on their direct road.
    cyrillic_ = dynamic_cast<const CyrillicWordScheme*>(scheme_.get());
  }
}

RUTranslator::~RUTranslator() {
  scheme_.reset();
  decoder_.reset();
}

bool RUTranslator::SetOptions(unsigned options) {
  BaseTranslator::SetOptions(options);
  static const double kThresholds[] = {LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3};
  static const size_t kLimits[] = {MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3};
  const unsigned row = DecoderMode(options);
  decoder_->threshold = kThresholds[row];
  decoder_->queueLimit = kLimits[row];
  return true;
}

void RUTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned,
                                 std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const bool russianPreferred = languageOfOrigin == kRussian;
  const size_t first = results.size();
  RussianTokens romanised;
  romanised.reserve(4);
  bool everyTokenRussian = false;
  double score = 0.0;
  TranslateStuff(name, entityType, 0, results, russianPreferred ? 0.0 : kPreferredBias, romanised,
                 &everyTokenRussian, &score);
  if (everyTokenRussian && results.size() - first == 1) {
    // The all-Russian candidate would take every token from romanised as
    // the per-token one did: the same text, spans and origins, only the
    // bias differing. Of the two only the preferred one would stay.
    if (russianPreferred) results.back()->SetOverallConfidence(kPreferredBias + score);
    return;
  }
  TranslateStuff(name, entityType, kRussian, results, russianPreferred ? kPreferredBias : 0.0,
                 romanised);
  if (results.size() - first < 2) return;
  const size_t perToken = results.size() - 2, allRussian = results.size() - 1;
  if (qd_xwcscmp(results[perToken]->GetTranslatedName(),
                 results[allRussian]->GetTranslatedName()) != 0) {
    return;
  }
  results.erase(results.begin() +
                static_cast<std::ptrdiff_t>(russianPreferred ? perToken : allRussian));
}

ruKYTToken RUTranslator::RussianToken(const qd_ustring& word, unsigned entityType) const {
  ruKYTToken token;
  RomanisedToken direct;
  if (cyrillic_ != nullptr && cyrillic_->RomaniseToken(word, entityType, direct)) {
    token.text = std::move(direct.text);
    token.score = direct.confidence;
    token.known = direct.known;
    return token;
  }
  token.text = word;
  if (!scheme_) return token;
  qd::kyt::TranslatorResult* raw = nullptr;
  if (scheme_->TranslateName(word.c_str(), entityType, kRussian, 1, &raw) == 0) return token;
  const std::unique_ptr<qd::kyt::TranslatorResult> result(raw);
  token.text = result->GetTranslatedName();
  token.score = result->GetOverallConfidence();
  token.known = result->GetNumIndices() <= 1;
  return token;
}

void RUTranslator::TranslateStuff(const unsigned short* name, unsigned entityType,
                                  unsigned originSetting,
                                  std::vector<std::unique_ptr<TranslatorResult>>& results,
                                  double originBias) const {
  RussianTokens romanised;
  TranslateStuff(name, entityType, originSetting, results, originBias, romanised);
}

void RUTranslator::TranslateStuff(const unsigned short* name, unsigned entityType,
                                  unsigned originSetting,
                                  std::vector<std::unique_ptr<TranslatorResult>>& results,
                                  double originBias, RussianTokens& romanised,
                                  bool* everyTokenRussian, double* tokenScore) const {
  const QD_Text_Domain source = GetSourceDomain();
  const QD_Text_Domain target = GetTargetDomain();
  if (target.getScript() == source.getScript() && target.getLanguage() == QD_LANGUAGE_ENGLISH) {
    throw TranslatorException("Bad domain pair");
  }
  const bool everyTokenForeign = originSetting != 0 && originSetting != kRussian;
  const qd_ustring text = name != nullptr ? qd_ustring(name) : qd_ustring();
  std::vector<qd_ustring> words;
  std::vector<size_t> offsets;
  words.reserve(4);
  offsets.reserve(8);
  WhitespaceTokenize(text, words, offsets);
  if (words.empty()) return;

  const bool identity =
      source.getLanguage() == target.getLanguage() && source.getScript() == QD_ISO15924_Cyrl &&
      target.getScript() == source.getScript() && target.getXlitScheme() == source.getXlitScheme();
  const LM_Classifier* classifier = RUSingleton::GetTheSingleton()->Classifier();
  std::vector<ruKYTToken> tokens;
  std::vector<unsigned> origins;
  tokens.reserve(words.size());
  origins.reserve(words.size());
  for (const qd_ustring& word : words) {
    const long wordClass = originSetting == 0 ? static_cast<long>(classifier->classify(word)) : -1;
    if (identity) {
      auto result = std::make_unique<TranslatorResult>(text, 1.0, qd_ustring(), 0.0);
      const unsigned origin = originSetting != 0                 ? originSetting
                              : wordClass == long(kRussianClass) ? kRussian
                              : wordClass == 0                   ? kEnglish
                                                                 : 0;
      if (origin != 0) result->setLanguageOfOrigin(origin);
      results.push_back(std::move(result));
      return;
    }
    if (everyTokenForeign || (originSetting == 0 && wordClass != long(kRussianClass))) {
      ruKYTToken token;
      token.text = word;
      getForeignTranslation(word, token.text, token.score);
      token.known = false;
      tokens.push_back(std::move(token));
      origins.push_back(kEnglish);
    } else {
      auto known = std::find_if(romanised.begin(), romanised.end(),
                                [&](const auto& entry) { return entry.first == word; });
      if (known == romanised.end()) {
        romanised.emplace_back(word, RussianToken(word, entityType));
        known = romanised.end() - 1;
      }
      tokens.push_back(known->second);
      origins.push_back(kRussian);
    }
  }

  // Each token is capitalised before the tokens are joined, not the joined
  // text after: the capitalisation composes the text and collapses white
  // space, which would move the spans away from the tokens they name.
  qd_ustring joined;
  std::vector<size_t> spans, unknown;
  spans.reserve(2 * tokens.size());
  double score = 1.0;
  for (ruKYTToken& token : tokens) {
    CapitalizeToken(token.text);
    if (!spans.empty()) joined.push_back(SPACE);
    const size_t start = joined.size();
    joined += token.text;
    spans.push_back(start);
    spans.push_back(joined.size());
    if (!token.known) {
      unknown.push_back(start);
      unknown.push_back(joined.size());
    }
    score *= token.score;
  }
  if (everyTokenRussian != nullptr) {
    *everyTokenRussian = std::all_of(origins.begin(), origins.end(),
                                     [](unsigned origin) { return origin == kRussian; });
  }
  if (tokenScore != nullptr) *tokenScore = score;
  auto result = std::make_unique<TranslatorResult>(joined, originBias + score, qd_ustring(), 0.0);
  result->setLanguageOfOrigin(origins.data(), spans.data(), spans.size());
  if (!unknown.empty()) result->setUnknownIndices(unknown.data(), unknown.size());
  results.push_back(std::move(result));
}

bool RUTranslator::getForeignTranslation(const qd_ustring& token, qd_ustring& text,
                                         double& score) const {
  qd_ustring lowered = token;
  for (unsigned short& unit : lowered) unit = QD_UTIL::ToLowercase16(unit);
  qd_ustring spelled;
  double product = 1.0;
  bool any = false;
  for (const qd_ustring& part : split(lowered, static_cast<char>(Transliterator::HYPHEN))) {
    std::vector<HMMDecodeResult> best;
    try {
      best = decoder_->decodeN(part, 1, 0.0);
    } catch (const HMMException& e) {
      throw TranslatorComputationException(e.what());
    }
    // An empty spelling (the garbage model finding no letters) spells
    // nothing: the part is left out like one without a hypothesis.
    if (best.empty() || best.front().text.empty()) continue;
    qd_ustring hypothesis = best.front().text;
    CapitalizeToken(hypothesis);
    if (any) spelled.push_back(Transliterator::HYPHEN);
    spelled += hypothesis;
    product *= best.front().score;
    any = true;
  }
  if (!any) return false;
  text = std::move(spelled);
  score = product;
  return true;
}

} // namespace internal
} // namespace kyt
} // namespace qd
