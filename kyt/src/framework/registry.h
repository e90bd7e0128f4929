// The process-wide translator registry: the environment's reference count,
// the root directory, the model singletons in registration order and the
// map from translation pairs to language factories.
//
// Registration, environment opening and release are serialised by one
// plain mutex. Lookups take no lock: the map only changes while the library
// is loaded or unloaded, and the root only while no environment is active.
#ifndef KYT_FRAMEWORK_REGISTRY_H
#define KYT_FRAMEWORK_REGISTRY_H

#include <map>
#include <string>
#include <vector>

#include "framework/registered_singleton.h"
#include "qd_kyt_translation_pair.h"
#include "qd_thread.h"

namespace qd {
namespace kyt {
namespace internal {

class Singleton {
 public:
  // Created on first use (the first registration, during static
  // initialisation) and never destroyed, so that factories and singletons
  // of other files may unregister at exit in any order.
  static Singleton* GetTheSingleton();

  // When an entry with equal domains exists only its factory is replaced;
  // the first registration's languages stay in the key.
  void RegisterFactory(const qd::kyt::TranslationPair& pair, TranslatorFactory* factory);
  // Removes every entry of the factory.
  void UnregisterFactory(TranslatorFactory* factory);
  void RegisterSingleton(RegisteredSingleton* singleton);
  // Removes the first entry equal to the pointer; nothing when unlisted.
  void UnregisterSingleton(RegisteredSingleton* singleton);

  // The environment's life cycle (see registry.cpp).
  void ImplementEnvironmentGet(bool flag, const char* root);
  void ImplementEnvironmentRelease();

  const char* GetRootDirectory() const { return root_.c_str(); }
  // The number of environment references (for diagnostics and tests).
  int GetReferenceCount();

  // The factory registered for the pair's two domains, asked with the
  // caller's pair; null when none is registered.
  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) const;
  std::vector<qd::kyt::TranslationPair> GetSupportedTranslationPairs() const;
  std::vector<QD_Xlit_Scheme_enum> GetSupportedTargetSchemes(const QD_Text_Domain& source,
                                                             const QD_Text_Domain& target) const;
  std::vector<QD_Xlit_Scheme_enum> GetSupportedSourceSchemes(const QD_Text_Domain& source,
                                                             const QD_Text_Domain& target) const;
  size_t GetNumberOfPairs() const { return factories_.size(); }

 private:
  Singleton() = default;
  ~Singleton() = default;

  // Gives the start's reference back and finalises every singleton; the
  // mutex is held.
  void ReleaseAllLocked();

  QD_UTIL::Mutex mutex_;
  std::string root_;
  int count_ = 0;
  std::vector<RegisteredSingleton*> singletons_;
  std::map<qd::kyt::TranslationPair, TranslatorFactory*> factories_;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
