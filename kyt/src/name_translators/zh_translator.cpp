// Construction and tuning of the Chinese translator; its translation road
// is in zh_translation_road.cpp.
#include "name_translators/zh_translator.h"

#include <string>

#include "framework/translator_options.h"
#include "name_translators/zh_singleton.h"
#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

// LAMBDAn and MAXMODn together form row n of the decoder tuning: a threshold and the queue limit
// that goes with it. SetOptions picks a row by index, so the two series must stay in step.
const double ZHTranslator::LAMBDA0 = 0.001;
const double ZHTranslator::LAMBDA1 = 0.1;
const double ZHTranslator::LAMBDA2 = 0.00001;
const double ZHTranslator::LAMBDA3 = 0.0000001;
const size_t ZHTranslator::MAXMOD0 = 3000;
const size_t ZHTranslator::MAXMOD1 = 1000;
const size_t ZHTranslator::MAXMOD2 = 10000;
const size_t ZHTranslator::MAXMOD3 = 20000;

ZHTranslator::ZHTranslator(const qd::kyt::TranslationPair& pair)
    : BaseTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()) {
  ZHSingleton* models = ZHSingleton::GetTheSingleton();
  // Has to run before the coordinators and models are fetched, since the coordinators are
  // dereferenced at once to build the analyzers.
  models->FullyInitialize();
  generalAnalyzer_ =
      std::make_unique<QD_ChineseMorphologicalAnalyzer>(*models->GeneralCoordinator());
  personAnalyzer_ = std::make_unique<QD_ChineseMorphologicalAnalyzer>(*models->PersonCoordinator());
  organizationAnalyzer_ =
      std::make_unique<QD_ChineseMorphologicalAnalyzer>(*models->OrganizationCoordinator());
  // Worked out before the decoders are built, because both take the flag as a constructor
  // argument.
  useGarbageModel_ = (GetOptions() & 0x1) != 0;
  locationDecoder_ =
      std::make_unique<hmm::HMMTreeDecoder>(models->LocationModel(), useGarbageModel_, true);
  // The same values as row 0 in SetOptions, so the decoders are tuned even if SetOptions is not
  // called.
  locationDecoder_->threshold = LAMBDA0;
  locationDecoder_->queueLimit = MAXMOD0;
  generalDecoder_ =
      std::make_unique<hmm::HMMTreeDecoder>(models->GeneralModel(), useGarbageModel_, true);
  generalDecoder_->threshold = LAMBDA0;
  generalDecoder_->queueLimit = MAXMOD0;
}

ZHTranslator::~ZHTranslator() {
  // Fixes the release order: analyzers first, then the general and the location decoder. Plain
  // member destruction would run in reverse order of declaration instead.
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
  // The row indexes both four-entry tables without a check, so DecoderMode must return 0 to 3.
  const unsigned row = DecoderMode(options);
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
  // Null types and spans with a count of 0 mean that the caller gives no field boundaries.
  TranslateName(name, entityType, languageOfOrigin, capacity, results, nullptr, nullptr, 0);
}

} // namespace internal
} // namespace kyt
} // namespace qd
