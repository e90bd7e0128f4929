/*
 * Loads the Russian spelling model and the origin classifier on demand and hands them out from one
 * process-wide object. Initialize must set the root before FullyInitialize builds its paths from
 * it. Finalize drops both and clears the flag, so a later FullyInitialize loads them again.
 */
#include "name_translators/ru_singleton.h"

#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

const char kModelDirectory[] = "/vxpnc/data/kyt/ref/rus_eng/";
const char kModel[] = "/vxpnc/data/kyt/ref/rus_eng/qd_rus_eng_model.txt";
const char kClassifierConfiguration[] =
    "/vxpnc/data/kyt/ref/rus_eng/classification/qd_rus_model_conf";

// Made at library load, so that it is registered before any environment.
const RUSingleton* const loadTimeInstance = RUSingleton::GetTheSingleton();

} // namespace

RUSingleton* RUSingleton::GetTheSingleton() {
  static RUSingleton* const instance = new RUSingleton(); // lives for the process
  return instance;
}

void RUSingleton::Finalize() {
  model_.reset();
  classifier_.reset();
  loaded_.store(false);
}

void RUSingleton::FullyInitialize() {
  if (loaded_.load(std::memory_order_acquire)) return;
  QD_UTIL::WithMutex lock(mutex_);
  // Another thread may have finished loading while this one waited for the mutex.
  if (loaded_.load(std::memory_order_relaxed)) return;
  if (!model_) {
    try {
      auto model = std::make_unique<hmm::HMM>(Path(kModel).c_str(), Path(kModelDirectory).c_str(),
                                              "the Russian name translators");
      // Runs before the move, so a failure here leaves model_ null and the next call builds the
      // model afresh.
      model->loadNamelists();
      model_ = std::move(model);
      ++modelsLoaded_;
    } catch (const HMMException& e) {
      throw QD_KYT_FileNotFoundException(e.what());
    }
  }
  if (!classifier_) {
    auto classifier = std::make_unique<LM_Classifier>();
    try {
      classifier->initialize(Path(kClassifierConfiguration).c_str());
    } catch (const TranslatorStartupException& e) {
      throw QD_KYT_FileNotFoundException(e.what());
    }
    classifier_ = std::move(classifier);
    ++classifiersLoaded_;
  }
  // Pairs with the acquire load at the top: a thread that sees true without the lock also sees
  // both pointers set.
  loaded_.store(true, std::memory_order_release);
}

} // namespace internal
} // namespace kyt
} // namespace qd
