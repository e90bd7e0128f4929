// Construction and tuning of the Arabic name translator, the choice of road,
// the echo and scheme roads, the HMM decoding of foreign tokens and the
// copying of chart results into translation results. The dictionary road
// is in ar_name_chart.cpp.
#include "arabic_names/ar_translator.h"

#include <algorithm>
#include <string>

#include "framework/translator_options.h"
#include "arabic/arab_text_operations.h"
#include "arabic_names/ar_singleton.h"
#include "qd_iso15924.h"
#include "qd_kyt_exceptions.h"
#include "qd_language_names.h"
#include "qd_xlit_scheme.h"

namespace qd {
namespace kyt {
namespace internal {

// Indexed by decoder level, in step with kQueueLimits. The levels do not run from coarse to fine:
// level 1 has the highest threshold and the shortest queue, level 3 the lowest threshold and the
// longest queue. Options 0x60 set both tuning bits, so level 1 + 2 = 3 gives 0.0000001 and 20000.
const double ARTranslator::kPruningThresholds[4] = {0.0001, 0.1, 0.00001, 0.0000001};
const size_t ARTranslator::kQueueLimits[4] = {3000, 1000, 10000, 20000};

// No replacement letter is itself a key, so one pass over a token is enough and the order of rows
// does not matter. Keep that true when adding a row, and change the size 30 here and in the header
// together.
const unsigned short mapNonaraToara[30][2] = {
    {0x0626, 0x064A}, {0x0679, 0x062A}, {0x067C, 0x062A}, {0x067E, 0x0641}, {0x0681, 0x062D},
    {0x0685, 0x062D}, {0x0686, 0x0634}, {0x0688, 0x062F}, {0x0689, 0x062F}, {0x0691, 0x0631},
    {0x0693, 0x0631}, {0x0696, 0x0631}, {0x0698, 0x062C}, {0x069A, 0x0633}, {0x06A9, 0x0643},
    {0x06AA, 0x0643}, {0x06AB, 0x0643}, {0x06AF, 0x0643}, {0x06BA, 0x0646}, {0x06BB, 0x0646},
    {0x06BC, 0x0646}, {0x06BE, 0x0647}, {0x06C0, 0x0647}, {0x06C2, 0x0647}, {0x06C3, 0x0629},
    {0x06CC, 0x064A}, {0x06CD, 0x064A}, {0x06D0, 0x064A}, {0x06D2, 0x064A}, {0x06D3, 0x064A},
};

namespace {

// True for 0x10000 to 0x1FFFF: 0x1FFFF >> 16 is 1, while 0x20000 >> 16 is 2.
bool IsPersonType(unsigned entityType) { return (entityType >> 16) == 1; }
constexpr unsigned kLocationType = 0x30000;

} // namespace

ARTranslator::ARTranslator(const qd::kyt::TranslationPair& pair)
    : BaseTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()) {
  ARSingleton* models = ARSingleton::GetTheSingleton();
  // Must come before the decoders are made, because they take raw pointers to HMMs that the
  // singleton owns and that this call loads.
  models->FullyInitialize();
  for (unsigned short letter = 'a'; letter <= 'z'; ++letter) latinLetters.push_back(letter);
  latinLetters.push_back('\'');
  // Both flags are on because the option word starts with 0x1; later
  // option words retune only threshold and queue limit.
  transliterationDecoder =
      std::make_unique<qd::kyt::hmm::HMMTreeDecoder>(models->transliterationHmm.get(), true, true);
  // Level 0, the same tuning SetOptions gives when neither 0x20 nor 0x40 is set.
  transliterationDecoder->threshold = kPruningThresholds[0];
  transliterationDecoder->queueLimit = kQueueLimits[0];
  locationDecoder =
      std::make_unique<qd::kyt::hmm::HMMTreeDecoder>(models->locationHmm.get(), true, true);
  locationDecoder->threshold = kPruningThresholds[0];
  locationDecoder->queueLimit = kQueueLimits[0];
}

ARTranslator::~ARTranslator() = default;

bool ARTranslator::SetOptions(unsigned options) {
  // The base keeps the word that TranslateName reads back through GetOptions; the decoders are
  // retuned in place, without a lock, so this must not overlap a translation on the same object.
  BaseTranslator::SetOptions(options);
  const unsigned level = DecoderMode(options);
  for (qd::kyt::hmm::HMMTreeDecoder* decoder :
       {transliterationDecoder.get(), locationDecoder.get()}) {
    decoder->threshold = kPruningThresholds[level];
    decoder->queueLimit = kQueueLimits[level];
  }
  return true;
}

void ARTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned maxResults,
                                 std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  const QD_Text_Domain source = GetSourceDomain();
  const QD_Text_Domain target = GetTargetDomain();
  const unsigned options = GetOptions();
  qd_ustring text(name);
  if (source.getScript() == target.getScript() && target.getLanguage() == QD_LANGUAGE_ENGLISH)
    throw TranslatorException("Bad domain pair");
  // Only the dictionary road receives this flag; entity types other than persons and locations are
  // not classified even with 0x80 set.
  const bool classify =
      (options & 0x80) != 0 && (IsPersonType(entityType) || entityType == kLocationType);

  // The echo road: Arabic script to itself.
  if (source.getLanguage() == target.getLanguage() && source.getScript() == QD_ISO15924_Arab &&
      target.getScript() == source.getScript() &&
      target.getXlitScheme() == source.getXlitScheme()) {
    // The stripped text also outlives this road: options 0x8 echo it at once, whereas 0x9 fail the
    // next test and carry it on to the chart. The scheme road cannot catch that case, since it
    // needs two different scripts.
    if ((options & 0x8) != 0 && target.getXlitScheme() == QD_XLIT_SCHEME_NATIVE)
      text = ArabTextOperations::stripVowels(preTranslateProcess(name));
    if ((options & 0x1) == 0 && (options & 0x4) == 0) {
      results.push_back(std::make_unique<TranslatorResult>(text, 1.0, qd_ustring(), 0.0));
      return;
    }
  }

  // The scheme road: between Latin romanisations and Arabic script.
  if ((source.getLanguage() == target.getLanguage() ||
       source.getLanguage() == QD_LANGUAGE_ENGLISH) &&
      target.getScript() != source.getScript() &&
      !(source.getScript() == QD_ISO15924_Arab && (options & 0x1) != 0)) {
    // Arabic script with bit 0x1 set never gets here, as vocalising needs the chart. Passing the
    // raw name loses nothing, because text differs from it only when both scripts are Arabic.
    std::vector<qd_ustring> converted;
    ARSingleton::GetTheSingleton()->Transliterate(source, target, name, entityType, converted);
    for (const qd_ustring& s : converted) {
      auto result = std::make_unique<TranslatorResult>(s, 1.0, qd_ustring(), 0.0);
      result->setLanguageOfOrigin(languageOfOrigin);
      results.push_back(std::move(result));
    }
    // Returns even when nothing was converted, so an unsupported scheme pair yields no results
    // instead of falling through to the chart.
    return;
  }

  TranslateByChart(name, text, entityType, languageOfOrigin, maxResults, classify, results);
}

bool ARTranslator::getForeignTranslation(qd_ustring token,
                                         std::vector<std::pair<qd_ustring, double>>& out,
                                         unsigned entityType) const {
  // The token is a copy, so folding its letters leaves the caller's text alone. U+067E, for
  // example, reaches the decoder as U+0641, and letters without a row stay as they are.
  for (unsigned short& unit : token) {
    for (const auto& pair : mapNonaraToara) {
      if (unit == pair[0]) {
        unit = pair[1];
        break;
      }
    }
  }
  const qd::kyt::hmm::HMMTreeDecoder& decoder =
      entityType == kLocationType ? *locationDecoder : *transliterationDecoder;
  try {
    for (const HMMDecodeResult& decoded : decoder.decodeN(token, 1, 0.0))
      out.emplace_back(decoded.text, decoded.score);
  } catch (const HMMException& e) {
    throw TranslatorComputationException(e.message);
  }
  // The vector is not cleared first, so a caller that passes earlier entries gets true even if the
  // decoder found nothing.
  return !out.empty();
}

void ARTranslator::addChartResults(const std::vector<QD_ChartResult*>& chartResults,
                                   bool withTokenInfo, bool vocalized,
                                   std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  for (QD_ChartResult* c : chartResults) {
    if (!vocalized) {
      // This clears the chart result itself, not a copy, so a later call with vocalized set would
      // find no improved text in it.
      c->improved.clear();
      c->improvementConfidence = 0.0;
    }
    auto result = std::make_unique<TranslatorResult>(c->translation, c->confidence, c->improved,
                                                     c->improvementConfidence);
    if (!c->unknownIndices.empty())
      result->setUnknownIndices(c->unknownIndices.data(), c->unknownIndices.size());
    if (withTokenInfo && !c->tokenInfo.empty()) {
      std::vector<TokenInfo> records;
      records.reserve(c->tokenInfo.size());
      // A null entry becomes a default record rather than being skipped, which keeps the later
      // records at their token's position.
      for (const TokenInfo* info : c->tokenInfo) records.push_back(info ? *info : TokenInfo());
      result->setTokInfo(records.data(), records.size());
    }
    // Never more spans than either array holds.
    const size_t spanCount =
        std::min({c->originSpanCount, c->originSpans.size(), 2 * c->languagesOfOrigin.size()});
    // Each language takes two span values, hence the doubled language count above. With a count of
    // 6, six spans and two languages, the minimum is 4 and all four are passed; a minimum of 5 is
    // cut to 4, and 1 sets no origin.
    if (spanCount >= 2) {
      result->setLanguageOfOrigin(c->languagesOfOrigin.data(), c->originSpans.data(),
                                  spanCount - spanCount % 2);
    }
    results.push_back(std::move(result));
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
