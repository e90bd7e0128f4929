// The Korean name dictionaries: the surname dictionary, which tells how long
// the surname at the start of a Hangul name is, and the origin dictionary,
// which tells whether a whole (decomposed) token is a known entry. Both load
// together on the first request and are dropped with the environment.
#ifndef KYT_KOREAN_HANG_SINGLETON_H
#define KYT_KOREAN_HANG_SINGLETON_H

#include <atomic>
#include <memory>
#include <string>

#include "framework/registered_singleton.h"
#include "qd_rook7_dictionary.h"
#include "qd_thread.h"
#include "qd_ustring.h"

namespace qd {
namespace kyt {
namespace internal {

class HangSingleton : public RegisteredSingleton {
 public:
  // Made on the first call; the library's load-time initialiser makes it.
  static HangSingleton* GetTheSingleton();

  void Initialize(const std::string& root) override { root_ = root; }
  // Runs only while no translator exists, so it takes no lock.
  void Finalize() override;
  // Opens both dictionaries once. Throws EnvironmentInitializationException
  // when either is missing or unreadable; nothing stays open then.
  void FullyInitialize();

  // The length of the longest dictionary surname that starts the name (up to
  // its first NUL unit), or -1. The entity type is not used.
  int GetLengthOfLongestSurnamePrefix(const qd_ustring& name, unsigned entityType);
  // Whether the whole token is a key of the origin dictionary.
  bool isTokenFromDict(const qd_ustring& token);

  // How many times both dictionaries were opened (for diagnostics and tests).
  unsigned loads() const { return loads_; }

 private:
  HangSingleton() = default;
  ~HangSingleton() override { Finalize(); }

  struct Closer {
    void operator()(QD_Rook7Dictionary* d) const { QD_Rook7Dictionary::Destroy(d); }
  };
  using Dictionary = std::unique_ptr<QD_Rook7Dictionary, Closer>;

  int language_ = 0;
  Dictionary surnames_;
  Dictionary origins_;
  std::string root_;
  QD_UTIL::Mutex mutex_;
  // Set last, under the mutex; read first without it, so that loaded
  // dictionaries cost no lock per lookup.
  std::atomic<bool> initialized_{false};
  unsigned loads_ = 0;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
