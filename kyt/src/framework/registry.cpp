// The translator registry and the environment's life cycle.
//
// Get on an inactive registry stores the root, tests that something exists
// there and initialises every singleton in registration order. Should the
// start fail, the reference is given back inside the same call, exactly as
// a release to zero: every singleton is finalised, also those never
// initialised, and the registry is left inactive. The mutex is plain, so
// nothing here calls another locking operation while holding it.
#include "framework/registry.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "qd_kyt_exceptions.h"

namespace qd {
namespace kyt {
namespace internal {

Singleton* Singleton::GetTheSingleton() {
  // Deliberately leaked: see the header.
  static Singleton* const instance = new Singleton();
  return instance;
}

void Singleton::RegisterFactory(const qd::kyt::TranslationPair& pair, TranslatorFactory* factory) {
  QD_UTIL::WithMutex lock(mutex_);
  auto found = factories_.find(pair);
  if (found != factories_.end()) {
    found->second = factory;
  } else {
    factories_.emplace(pair, factory);
  }
}

void Singleton::UnregisterFactory(TranslatorFactory* factory) {
  QD_UTIL::WithMutex lock(mutex_);
  for (auto it = factories_.begin(); it != factories_.end();) {
    if (it->second == factory) {
      it = factories_.erase(it);
    } else {
      ++it;
    }
  }
}

void Singleton::RegisterSingleton(RegisteredSingleton* singleton) {
  QD_UTIL::WithMutex lock(mutex_);
  singletons_.push_back(singleton);
}

void Singleton::UnregisterSingleton(RegisteredSingleton* singleton) {
  QD_UTIL::WithMutex lock(mutex_);
  for (auto it = singletons_.begin(); it != singletons_.end(); ++it) {
    if (*it == singleton) {
      singletons_.erase(it);
      return;
    }
  }
}

int Singleton::GetReferenceCount() {
  QD_UTIL::WithMutex lock(mutex_);
  return count_;
}

void Singleton::ImplementEnvironmentGet(bool flag, const char* root) {
  QD_UTIL::WithMutex lock(mutex_);
  if (count_ != 0) {
    if (!flag && root == nullptr) {
      throw EnvironmentInitializationException("Call to Environment::Get(false, 0) is invalid.");
    }
    ++count_;
    return;
  }
  if (root == nullptr) {
    throw EnvironmentInitializationException(
        "Call to Environment::Get() with no root directory and no active environment.");
  }
  root_ = root;
  count_ = 1;
  try {
    std::error_code error;
    const auto status = std::filesystem::status(root_, error);
    if (error || !std::filesystem::exists(status)) {
      // The fixed text comes first, for callers that look for it; the path
      // tells the user which root was wrong.
      throw EnvironmentInitializationException(("File not found, bad qdRoot: " + root_).c_str());
    }
    for (size_t i = 0; i < singletons_.size(); ++i) {
      try {
        singletons_[i]->Initialize(root_);
      } catch (const QD_KYT_FileNotFoundException& e) {
        throw EnvironmentInitializationException(
            (std::string("Problem in Environment::Get(). File not found. ") + e.message).c_str());
      } catch (const TranslatorStartupException& e) {
        throw EnvironmentInitializationException(
            (std::string("Unable to startup kyt singletons: ") + e.message).c_str());
      }
    }
  } catch (...) {
    ReleaseAllLocked();
    throw;
  }
}

void Singleton::ImplementEnvironmentRelease() {
  QD_UTIL::WithMutex lock(mutex_);
  // More releases than references are a caller error: they change nothing,
  // so the count never goes below zero and nothing is finalised twice.
  if (count_ == 0) return;
  if (--count_ == 0) {
    for (size_t i = 0; i < singletons_.size(); ++i) singletons_[i]->Finalize();
  }
}

void Singleton::ReleaseAllLocked() {
  count_ = 0;
  for (size_t i = 0; i < singletons_.size(); ++i) singletons_[i]->Finalize();
}

qd::kyt::Translator* Singleton::CreateTranslator(const qd::kyt::TranslationPair& pair) const {
  auto found = factories_.find(pair);
  if (found == factories_.end()) return nullptr;
  return found->second->CreateTranslator(pair);
}

std::vector<qd::kyt::TranslationPair> Singleton::GetSupportedTranslationPairs() const {
  std::vector<qd::kyt::TranslationPair> pairs;
  pairs.reserve(factories_.size());
  for (const auto& entry : factories_) pairs.push_back(entry.first);
  return pairs;
}

namespace {

// The schemes on one side of every key whose other side equals `whole` in
// all three fields and whose own side has the script and language of
// `partial`, in map order.
template <class Map, class Whole, class Partial>
std::vector<QD_Xlit_Scheme_enum> SchemesOf(const Map& factories, const QD_Text_Domain& whole,
                                           const QD_Text_Domain& partial, Whole wholeSide,
                                           Partial partialSide) {
  std::vector<QD_Xlit_Scheme_enum> schemes;
  for (const auto& entry : factories) {
    const QD_Text_Domain& w = (entry.first.*wholeSide)();
    const QD_Text_Domain& p = (entry.first.*partialSide)();
    if (w == whole && p.getScript() == partial.getScript() &&
        p.getLanguage() == partial.getLanguage()) {
      schemes.push_back(p.getXlitScheme());
    }
  }
  return schemes;
}

} // namespace

std::vector<QD_Xlit_Scheme_enum> Singleton::GetSupportedTargetSchemes(
    const QD_Text_Domain& source, const QD_Text_Domain& target) const {
  return SchemesOf(factories_, source, target, &qd::kyt::TranslationPair::GetSourceDomain,
                   &qd::kyt::TranslationPair::GetTargetDomain);
}

std::vector<QD_Xlit_Scheme_enum> Singleton::GetSupportedSourceSchemes(
    const QD_Text_Domain& source, const QD_Text_Domain& target) const {
  return SchemesOf(factories_, target, source, &qd::kyt::TranslationPair::GetTargetDomain,
                   &qd::kyt::TranslationPair::GetSourceDomain);
}

RegisteredSingleton::RegisteredSingleton() {
  Singleton::GetTheSingleton()->RegisterSingleton(this);
}

RegisteredSingleton::~RegisteredSingleton() {
  Singleton::GetTheSingleton()->UnregisterSingleton(this);
}

TranslatorFactory::~TranslatorFactory() { Singleton::GetTheSingleton()->UnregisterFactory(this); }

} // namespace internal
} // namespace kyt
} // namespace qd
