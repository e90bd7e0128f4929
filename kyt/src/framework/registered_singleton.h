// Bases of what hangs from the translator registry: model singletons that
// load data from the root directory, and language factories that build
// translators for translation pairs.
#ifndef KYT_FRAMEWORK_REGISTERED_SINGLETON_H
#define KYT_FRAMEWORK_REGISTERED_SINGLETON_H

#include <string>

#include "qd_kyt_translation_pair.h"
#include "qd_kyt_translator.h"

namespace qd {
namespace kyt {
namespace internal {

// A lazily loaded model singleton. Initialize only records the root (the
// models load on first use under the singleton's own lock); Finalize frees
// what was loaded. Both run under the registry mutex and must not call back
// into the registry.
class RegisteredSingleton {
 public:
  virtual ~RegisteredSingleton();
  virtual void Initialize(const std::string& root) = 0;
  virtual void Finalize() = 0;

 protected:
  // Registers the singleton. The destructor unregisters it; a subclass
  // calls its own Finalize in its destructor, as the base cannot reach it.
  RegisteredSingleton();
  // For a singleton that stays out of the registry: nothing gives it a root
  // or finalises it but its own users. The destructor's unregistering then
  // finds nothing.
  struct Unlisted {};
  explicit RegisteredSingleton(Unlisted) {}
  RegisteredSingleton(const RegisteredSingleton&) = delete;
  RegisteredSingleton& operator=(const RegisteredSingleton&) = delete;
};

// A language factory: registers itself for every pair it serves and
// unregisters from all of them when destroyed.
class TranslatorFactory {
 public:
  virtual ~TranslatorFactory();
  // A new translator owned by the caller, or null. The pair carries the
  // caller's languages of origin.
  virtual qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) = 0;

 protected:
  TranslatorFactory() = default;
  TranslatorFactory(const TranslatorFactory&) = delete;
  TranslatorFactory& operator=(const TranslatorFactory&) = delete;
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
