// Construction, tuning and the native road of the Chinese translator. The
// Latin-script targets read the tokens aloud; until that road is built they
// give no results.
#include "name_translators/zh_translator.h"

#include <string>

#include "name_translators/zh_singleton.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

const double ZHTranslator::LAMBDA0 = 0.001;
const double ZHTranslator::LAMBDA1 = 0.1;
const double ZHTranslator::LAMBDA2 = 0.00001;
const double ZHTranslator::LAMBDA3 = 0.0000001;
const size_t ZHTranslator::MAXMOD0 = 3000;
const size_t ZHTranslator::MAXMOD1 = 1000;
const size_t ZHTranslator::MAXMOD2 = 10000;
const size_t ZHTranslator::MAXMOD3 = 20000;

namespace {

const unsigned kNativeScheme = 1999;

qd_ustring JoinTokens(const std::vector<chKYTToken>& tokens, std::vector<size_t>& spans,
                      std::vector<unsigned>& types, std::vector<size_t>& unknown) {
  qd_ustring joined;
  for (const chKYTToken& token : tokens) {
    if (!joined.empty()) joined.push_back(BaseTranslator::SPACE);
    const size_t start = joined.size();
    joined += token.text;
    spans.push_back(start);
    spans.push_back(joined.size());
    types.push_back(token.fieldType);
    if (!token.known && !token.text.empty()) {
      // The end leaves out the token's own leading and trailing spaces.
      size_t first = 0, last = token.text.size();
      while (first < last && token.text[first] == BaseTranslator::SPACE) ++first;
      while (last > first && token.text[last - 1] == BaseTranslator::SPACE) --last;
      unknown.push_back(start);
      unknown.push_back(start + (last - first));
    }
  }
  return joined;
}

// A result of the native target: the tokens joined by spaces, as name and
// improved name.
std::unique_ptr<TranslatorResult> NativeResult(const std::vector<chKYTToken>& tokens,
                                               double confidence, double improvement,
                                               unsigned language) {
  std::vector<size_t> spans, unknown;
  std::vector<unsigned> types;
  const qd_ustring joined = JoinTokens(tokens, spans, types, unknown);
  auto result =
      std::make_unique<TranslatorResult>(joined.c_str(), confidence, joined.c_str(), improvement);
  if (!unknown.empty()) result->setUnknownIndices(unknown.data(), unknown.size());
  result->SetFieldTypes(types.data(), spans.data(), spans.size());
  result->setLanguageOfOrigin(language);
  return result;
}

} // namespace

ZHTranslator::ZHTranslator(const qd::kyt::TranslationPair& pair)
    : BaseTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()) {
  ZHSingleton* models = ZHSingleton::GetTheSingleton();
  models->FullyInitialize();
  generalAnalyzer_ =
      std::make_unique<QD_ChineseMorphologicalAnalyzer>(*models->GeneralCoordinator());
  personAnalyzer_ = std::make_unique<QD_ChineseMorphologicalAnalyzer>(*models->PersonCoordinator());
  organizationAnalyzer_ =
      std::make_unique<QD_ChineseMorphologicalAnalyzer>(*models->OrganizationCoordinator());
  useGarbageModel_ = (GetOptions() & 0x1) != 0;
  locationDecoder_ =
      std::make_unique<hmm::HMMTreeDecoder>(models->LocationModel(), useGarbageModel_, true);
  locationDecoder_->threshold = LAMBDA0;
  locationDecoder_->queueLimit = MAXMOD0;
  generalDecoder_ =
      std::make_unique<hmm::HMMTreeDecoder>(models->GeneralModel(), useGarbageModel_, true);
  generalDecoder_->threshold = LAMBDA0;
  generalDecoder_->queueLimit = MAXMOD0;
}

ZHTranslator::~ZHTranslator() {
  generalAnalyzer_.reset();
  personAnalyzer_.reset();
  organizationAnalyzer_.reset();
  generalDecoder_.reset();
  locationDecoder_.reset();
}

bool ZHTranslator::SetOptions(unsigned options) {
  BaseTranslator::SetOptions(options);
  static const double kThresholds[] = {LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3};
  static const size_t kLimits[] = {MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3};
  const unsigned row = ((options & 0x20) ? 1u : 0u) + ((options & 0x40) ? 2u : 0u);
  for (hmm::HMMTreeDecoder* decoder : {generalDecoder_.get(), locationDecoder_.get()}) {
    decoder->threshold = kThresholds[row];
    decoder->queueLimit = kLimits[row];
  }
  return true;
}

unsigned ZHTranslator::TargetScheme() const {
  return static_cast<unsigned>(GetTargetDomain().getXlitScheme());
}

void ZHTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned capacity,
                                 std::vector<std::unique_ptr<TranslatorResult>>& results) const {
  TranslateName(name, entityType, languageOfOrigin, capacity, results, nullptr, nullptr, 0);
}

void ZHTranslator::TranslateName(const unsigned short* name, unsigned entityType,
                                 unsigned languageOfOrigin, unsigned,
                                 std::vector<std::unique_ptr<TranslatorResult>>& results,
                                 const unsigned* fieldTypes, const size_t* fieldTypeOffsets,
                                 size_t offsetCount) const {
  const qd_ustring text = name ? qd_ustring(name) : qd_ustring();
  const Segmentation s =
      SegmentName(text, entityType, languageOfOrigin, fieldTypes, fieldTypeOffsets, offsetCount);
  if (TargetScheme() != kNativeScheme) return;
  const unsigned options = GetOptions();
  const double confidence = (!s.found && (options & 0x2)) ? 0.0 : 1.0;
  const double improvement = s.found ? 1.0 : 0.0;
  const bool recut = s.originClass != kZhOriginForeign && !(options & 0x4);
  for (const chReadingResult& variant : s.variants) {
    const std::vector<chKYTToken> tokens =
        recut ? segmentInput(s.input, variant.tokens) : variant.tokens;
    results.push_back(NativeResult(tokens, confidence, improvement, s.language));
  }
}

} // namespace internal
} // namespace kyt
} // namespace qd
