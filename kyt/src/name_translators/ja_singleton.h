// The shared data of the Japanese name translators, one set per process:
// the Japanese analyzer's coordinator over the four name-token lists and
// the general lexicon (with its option set), the katakana-to-English
// spelling model with its name lists, the variants dictionary (one kanji
// to its standard form) and the optional person dictionary (whole name to
// its Latin spelling). Everything loads on first use under the singleton's
// own mutex and goes with the last environment reference.
#ifndef KYT_NAME_TRANSLATORS_JA_SINGLETON_H
#define KYT_NAME_TRANSLATORS_JA_SINGLETON_H

#include <atomic>
#include <memory>
#include <string>

#include "framework/registered_singleton.h"
#include "hmm/hmm_model.h"
#include "qd_rook7_dictionary.h"
#include "qd_thread.h"
#include "qd_ustring.h"
#include "qd_yzt_coordinator.h"
#include "qd_yzt_option_set.h"

namespace qd {
namespace kyt {
namespace internal {

class JASingleton : public RegisteredSingleton {
 public:
  // Made on the first call, without a lock: the library's load-time
  // registration makes that call before any thread can.
  static JASingleton* GetTheSingleton();

  // Records the root; loads nothing.
  void Initialize(const std::string& root) override { root_ = root; }
  // Frees the model, the option set, the coordinator and both
  // dictionaries. Runs only when the last environment reference goes, while
  // no translator exists, so it takes no lock.
  void Finalize() override;
  // Loads everything once. Throws EnvironmentInitializationException for
  // the analyzer's dictionaries and QD_KYT_FileNotFoundException for the
  // model and the variants dictionary (whose full path is the message). A
  // missing person dictionary is no failure. What a failed call built
  // stays and is not built again by the next call.
  void FullyInitialize();

  // The text with every unit that the variants dictionary lists replaced
  // by its standard form; the scan goes on after an inserted form.
  qd_ustring getNormalizeVariants(const qd_ustring& text) const;
  // The person dictionary's Latin spelling of the whole name; false when
  // the dictionary is absent or has no entry with a value.
  bool FindPerson(const qd_ustring& name, qd_ustring& spelling) const;

  // Valid after FullyInitialize.
  QD_YZT_Coordinator* Coordinator() const { return coordinator_.get(); }
  const hmm::HMM* Model() const { return model_.get(); }
  bool HasPersonDictionary() const { return person_ != nullptr; }

  // How often the coordinator and the model were built (for diagnostics
  // and tests).
  unsigned coordinatorsBuilt() const { return coordinatorsBuilt_.load(); }
  unsigned modelsLoaded() const { return modelsLoaded_.load(); }

 private:
  JASingleton() = default;
  ~JASingleton() override { Finalize(); }

  void LoadLocked();
  std::string Path(const char* tail) const { return root_ + tail; }

  struct Closer {
    void operator()(QD_Rook7Dictionary* d) const { QD_Rook7Dictionary::Destroy(d); }
  };
  using Dictionary = std::unique_ptr<QD_Rook7Dictionary, Closer>;

  QD_UTIL::Mutex mutex_;
  std::string root_;
  // Set last, under the mutex; read first without it, so that a loaded
  // singleton costs no lock per translator.
  std::atomic<bool> loaded_{false};
  std::unique_ptr<QD_YZT_OptionSet> options_;
  std::unique_ptr<QD_YZT_Coordinator> coordinator_;
  std::unique_ptr<hmm::HMM> model_;
  Dictionary variants_;
  Dictionary person_;

  std::atomic<unsigned> coordinatorsBuilt_{0};
  std::atomic<unsigned> modelsLoaded_{0};
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
