// The models of the Russian name translators, one set per process: the
// Russian-to-English spelling model with its name lists, and the origin
// classifier whose character n-gram models tell Russian tokens (class 1)
// from foreign ones. Both load on first use under the singleton's own
// mutex and go with the last environment reference.
#ifndef KYT_NAME_TRANSLATORS_RU_SINGLETON_H
#define KYT_NAME_TRANSLATORS_RU_SINGLETON_H

#include <atomic>
#include <memory>
#include <string>

#include "framework/registered_singleton.h"
#include "hmm/hmm_model.h"
#include "lm/lm_classifier.h"
#include "qd_thread.h"

namespace qd {
namespace kyt {
namespace internal {

class RUSingleton : public RegisteredSingleton {
 public:
  // Made on the first call, without a lock: the library's load-time
  // registration makes that call before any thread can.
  static RUSingleton* GetTheSingleton();

  // Records the root; loads nothing.
  void Initialize(const std::string& root) override { root_ = root; }
  // Frees the model and the classifier. Runs only when the last
  // environment reference goes, while no translator exists, so it takes no
  // lock.
  void Finalize() override;
  // Loads what is not loaded yet; once both are, it only checks a flag.
  // Throws QD_KYT_FileNotFoundException with the loader's message. A model
  // that loaded stays when the classifier then fails; a classifier that
  // failed is dropped, so that the next call reads its configuration anew.
  void FullyInitialize();

  // Valid after FullyInitialize.
  const hmm::HMM* Model() const { return model_.get(); }
  const LM_Classifier* Classifier() const { return classifier_.get(); }

  // How often the model and the classifier were loaded (for diagnostics
  // and tests).
  unsigned modelsLoaded() const { return modelsLoaded_.load(); }
  unsigned classifiersLoaded() const { return classifiersLoaded_.load(); }

 private:
  RUSingleton() = default;
  ~RUSingleton() override { Finalize(); }

  std::string Path(const char* tail) const { return root_ + tail; }

  QD_UTIL::Mutex mutex_;
  std::string root_;
  // Set last, under the mutex; read first without it, so that a loaded
  // singleton costs no lock per translator.
  std::atomic<bool> loaded_{false};
  std::unique_ptr<hmm::HMM> model_;
  std::unique_ptr<LM_Classifier> classifier_;
  std::atomic<unsigned> modelsLoaded_{0};
  std::atomic<unsigned> classifiersLoaded_{0};
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
