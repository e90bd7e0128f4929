// Construction and tuning of the Japanese translator; its reading
// candidates are in ja_reading_candidates.cpp and its translation road in
// ja_translation_road.cpp.
#include "name_translators/ja_translator.h"

#include "framework/translator_options.h"
#include "name_translators/ja_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

const double JATranslator::LAMBDA0 = 0.001;
const double JATranslator::LAMBDA1 = 0.1;
const double JATranslator::LAMBDA2 = 0.00001;
const double JATranslator::LAMBDA3 = 0.0000001;
const size_t JATranslator::MAXMOD0 = 3000;
const size_t JATranslator::MAXMOD1 = 1000;
const size_t JATranslator::MAXMOD2 = 10000;
const size_t JATranslator::MAXMOD3 = 20000;

JATranslator::JATranslator(const qd::kyt::TranslationPair& pair)
    : BaseTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()) {
  JASingleton* models = JASingleton::GetTheSingleton();
  // Must come before Coordinator() and Model(), whose data the analyzer and the decoder are built
  // over; if it throws, no translator comes into being.
  models->FullyInitialize();
  analyzer_ = std::make_unique<QD_JapaneseMorphologicalAnalyzer>(*models->Coordinator());
  decoder_ =
      std::make_unique<hmm::HMMTreeDecoder>(models->Model(), (GetOptions() & 0x1) != 0, true);
  // The same values as row 0 of the tables in SetOptions, in force until that is called.
  decoder_->threshold = LAMBDA0;
  decoder_->queueLimit = MAXMOD0;
}

// Releases the decoder first and the readers last; by default the members would go in reverse
// order of declaration, readers first.
JATranslator::~JATranslator() {
  decoder_.reset();
  analyzer_.reset();
  chineseReader_.reset();
  koreanReader_.reset();
}

bool JATranslator::SetOptions(unsigned options) {
  BaseTranslator::SetOptions(options);
  static const double kThresholds[] = {LAMBDA0, LAMBDA1, LAMBDA2, LAMBDA3};
  static const size_t kLimits[] = {MAXMOD0, MAXMOD1, MAXMOD2, MAXMOD3};
  // One row picks threshold and limit together, and it must stay within 0 to 3 to index both
  // tables. Row 1 gives 0.1 with 1000, the highest threshold with the smallest limit.
  const unsigned row = DecoderMode(options);
  decoder_->threshold = kThresholds[row];
  decoder_->queueLimit = kLimits[row];
  return true;
}

} // namespace internal
} // namespace kyt
} // namespace qd
