#include "korean/ko_singleton.h"

#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

// Who needs the model, for the messages about its files.
const char kModelNeededBy[] =
    "the Korean name translators, to romanise names of foreign origin written in Hangul";

// Made at library load, so that it is registered before any environment.
const KOSingleton* const loadTimeInstance = KOSingleton::GetTheSingleton();

} // namespace

KOSingleton* KOSingleton::GetTheSingleton() {
  static KOSingleton* const instance = new KOSingleton(); // lives for the process
  return instance;
}

void KOSingleton::Finalize() {
  model.reset();
  initialized_ = false;
}

void KOSingleton::FullyInitialize() {
  QD_UTIL::WithMutex lock(mutex_);
  if (initialized_) return;
  const std::string modelPath = root_ + "/vxpnc/data/kyt/ref/kor_eng/qd_kor_eng_model.txt";
  const std::string dataDirectory = root_ + "/vxpnc/data/kyt/ref/kor_eng/";
  try {
    auto loaded =
        std::make_unique<hmm::HMM>(modelPath.c_str(), dataDirectory.c_str(), kModelNeededBy);
    loaded->loadNamelists();
    model = std::move(loaded);
  } catch (const HMMException& e) {
    throw QD_KYT_FileNotFoundException(e.message);
  }
  initialized_ = true;
  ++loads_;
}

} // namespace internal
} // namespace kyt
} // namespace qd
