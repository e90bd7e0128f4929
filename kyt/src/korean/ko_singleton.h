// The Korean-to-English transliteration model, for names of foreign origin
// written in Hangul. Loaded once by the first Korean translator of an
// environment and dropped with the environment.
#ifndef KYT_KOREAN_KO_SINGLETON_H
#define KYT_KOREAN_KO_SINGLETON_H

#include <memory>
#include <string>

#include "framework/registered_singleton.h"
#include "hmm/hmm_model.h"
#include "qd_thread.h"

namespace qd {
namespace kyt {
namespace internal {

class KOSingleton : public RegisteredSingleton {
 public:
  // Made on the first call; the library's load-time initialiser makes it.
  static KOSingleton* GetTheSingleton();

  void Initialize(const std::string& root) override { root_ = root; }
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Loads the model and its name lists once. A model that cannot be read
  // throws QD_KYT_FileNotFoundException with the loader's message.
  void FullyInitialize();

  // How many times the model was loaded (for diagnostics and tests).
  unsigned loads() const { return loads_; }

  // Read after FullyInitialize has returned; null before.
  std::unique_ptr<hmm::HMM> model;

 private:
  KOSingleton() = default;
  ~KOSingleton() override { Finalize(); }

  std::string root_;
  bool initialized_ = false;
  QD_UTIL::Mutex mutex_;
  unsigned loads_ = 0;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
