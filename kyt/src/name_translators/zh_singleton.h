// The models of the Chinese name translators, one set per process: three
// Chinese analyzer coordinators (general, person names, organisation
// names), the traditional-to-simplified converter's coordinator, the
// surname dictionary, the person and organisation token dictionaries and
// the two pinyin-to-English transliteration models (general and place
// names). Everything loads on first use under the singleton's own mutex
// and goes with the last environment reference.
#ifndef KYT_NAME_TRANSLATORS_ZH_SINGLETON_H
#define KYT_NAME_TRANSLATORS_ZH_SINGLETON_H

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/registered_singleton.h"
#include "hmm/hmm_model.h"
#include "qd_q7q_coordinator.h"
#include "qd_rook7_dictionary.h"
#include "qd_thread.h"
#include "qd_ustring.h"
#include "qd_wux_coordinator.h"

namespace qd {
namespace kyt {
namespace internal {

class ZHSingleton : public RegisteredSingleton {
 public:
  // Made on the first call, without a lock: the library's load-time
  // registration makes that call before any thread can.
  static ZHSingleton* GetTheSingleton();

  // Records the root; loads nothing.
  void Initialize(const std::string& root) override { root_ = root; }
  // Frees every model. Runs only when the last environment reference goes,
  // while no translator exists, so it takes no lock.
  void Finalize() override;
  // Loads whatever is not loaded yet; once everything is, it only checks a
  // flag. Throws EnvironmentInitializationException (analyzers, converter)
  // or QD_KYT_FileNotFoundException (models, dictionaries). What a failed
  // call built stays and is not built again by the next call.
  void FullyInitialize();

  // The surnames that begin the text, as (length in UTF-16 units, reading),
  // shortest first, at most two.
  std::vector<std::pair<size_t, qd_ustring>> GetSurnameFromDict(const qd_ustring& text);
  // Whether the whole token is an entry of the person token dictionary.
  bool isTokenFromDict(const qd_ustring& token);

  // Valid after FullyInitialize.
  QD_WUX_Coordinator* GeneralCoordinator() const { return general_.get(); }
  QD_WUX_Coordinator* PersonCoordinator() const { return person_.get(); }
  QD_WUX_Coordinator* OrganizationCoordinator() const { return organization_.get(); }
  QD_Q7Q_Coordinator* ConverterCoordinator() const { return converter_.get(); }
  const hmm::HMM* GeneralModel() const { return generalModel_.get(); }
  const hmm::HMM* LocationModel() const { return locationModel_.get(); }

  // How often each kind of resource was built, and how many lookups the
  // person token dictionary answered (for diagnostics and tests).
  struct Counts {
    unsigned coordinators = 0; // analyzer and converter coordinators
    unsigned models = 0;
    unsigned dictionaries = 0;
    unsigned tokenLookups = 0;
  };
  Counts counts() const;

 private:
  ZHSingleton() = default;
  ~ZHSingleton() override { Finalize(); }

  void LoadLocked();
  std::string Path(const char* tail) const { return root_ + tail; }

  struct Closer {
    void operator()(QD_Rook7Dictionary* d) const { QD_Rook7Dictionary::Destroy(d); }
  };
  using Dictionary = std::unique_ptr<QD_Rook7Dictionary, Closer>;

  std::unique_ptr<QD_WUX_Coordinator> general_;
  QD_UTIL::Mutex mutex_;
  std::unique_ptr<QD_WUX_Coordinator> person_;
  std::unique_ptr<QD_WUX_Coordinator> organization_;
  std::unique_ptr<QD_Q7Q_Coordinator> converter_;
  std::string root_;
  // Set last, under the mutex; read first without it, so that a loaded
  // singleton costs no lock per lookup.
  std::atomic<bool> loaded_{false};
  Dictionary surnames_;
  Dictionary personTokens_;
  Dictionary organizationTokens_;
  std::unique_ptr<hmm::HMM> generalModel_;
  std::unique_ptr<hmm::HMM> locationModel_;

  std::atomic<unsigned> coordinatorsBuilt_{0};
  std::atomic<unsigned> modelsLoaded_{0};
  std::atomic<unsigned> dictionariesOpened_{0};
  std::atomic<unsigned> tokenLookups_{0};
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
