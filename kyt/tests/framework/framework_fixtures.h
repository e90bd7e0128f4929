// What the translator framework's tests register: model singletons that
// record their calls, a language factory and a translator whose language
// work yields configured confidences, and results that count themselves.
#ifndef KYT_TESTS_FRAMEWORK_FRAMEWORK_FIXTURES_H
#define KYT_TESTS_FRAMEWORK_FRAMEWORK_FIXTURES_H

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "translator_test_text.h"
#include "framework/base_translator.h"
#include "framework/registered_singleton.h"
#include "framework/registry.h"
#include "framework/translator_result.h"
#include "qd_kyt_exceptions.h"
#include "qd_ustring.h"

namespace kyttest {

inline qd_ustring U(std::u16string_view text) { return qd_ustring(text.begin(), text.end()); }

// A shared log of "<name>+<root>" for Initialize and "<name>-" for Finalize.
class CallLog {
 public:
  void Add(const std::string& entry) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!text_.empty()) text_ += ' ';
    text_ += entry;
  }
  std::string Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string text;
    text.swap(text_);
    return text;
  }

 private:
  std::mutex mutex_;
  std::string text_;
};

// A model singleton that logs its calls; Initialize may be told to throw.
class RecordingSingleton : public qd::kyt::internal::RegisteredSingleton {
 public:
  RecordingSingleton(std::string name, CallLog* log) : name_(std::move(name)), log_(log) {}
  ~RecordingSingleton() override { Finalize(); }

  void Initialize(const std::string& root) override {
    ++initializations;
    if (log_ != nullptr) log_->Add(name_ + "+" + root);
    if (failure) {
      auto fail = std::move(failure);
      failure = nullptr;
      fail();
    }
  }
  void Finalize() override {
    ++finalizations;
    if (log_ != nullptr) log_->Add(name_ + "-");
  }

  std::function<void()> failure; // run (once) inside the next Initialize
  std::atomic<int> initializations{0};
  std::atomic<int> finalizations{0};

 private:
  std::string name_;
  CallLog* log_;
};

// A result that counts the live instances of its kind.
class CountedResult : public qd::kyt::internal::TranslatorResult {
 public:
  CountedResult(const unsigned short* name, double confidence)
      : qd::kyt::internal::TranslatorResult(name, confidence, nullptr, 0.0) {
    ++live;
  }
  ~CountedResult() override { --live; }
  static std::atomic<int> live;
};

// Yields one result per configured confidence, named "r<index>".
class ScriptedTranslator : public qd::kyt::internal::BaseTranslator {
 public:
  using qd::kyt::internal::BaseTranslator::TranslateName;

  ScriptedTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target,
                     std::vector<double> confidences, std::vector<unsigned> languages = {})
      : BaseTranslator(source, target),
        confidences_(std::move(confidences)),
        languages_(std::move(languages)) {}

  void TranslateName(
      const unsigned short*, unsigned, unsigned, unsigned,
      std::vector<std::unique_ptr<qd::kyt::internal::TranslatorResult>>& results) const override {
    for (size_t i = 0; i < confidences_.size(); ++i) {
      const qd_ustring name = U(u"r") + static_cast<unsigned short>('0' + i);
      results.push_back(std::make_unique<CountedResult>(name.c_str(), confidences_[i]));
    }
    if (throwAfter) throw qd::kyt::TranslatorComputationException("language work failed");
  }

  const std::vector<unsigned>& languages() const { return languages_; }
  bool throwAfter = false;

 private:
  std::vector<double> confidences_;
  std::vector<unsigned> languages_;
};

// A language factory for a set of pairs; its translators carry the pair's
// languages and yield the factory's confidences.
class ScriptedFactory : public qd::kyt::internal::TranslatorFactory {
 public:
  explicit ScriptedFactory(std::vector<qd::kyt::TranslationPair> pairs,
                           std::vector<double> confidences = {0.5})
      : confidences_(std::move(confidences)) {
    for (const auto& pair : pairs) {
      qd::kyt::internal::Singleton::GetTheSingleton()->RegisterFactory(pair, this);
    }
  }

  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    ++creations;
    if (returnNull) return nullptr;
    return new ScriptedTranslator(pair.GetSourceDomain(), pair.GetTargetDomain(), confidences_,
                                  pair.GetLanguagesOfOrigin());
  }

  bool returnNull = false;
  std::atomic<int> creations{0};

 private:
  std::vector<double> confidences_;
};

using kyttest::Domain;

inline int ReferenceCount() {
  return qd::kyt::internal::Singleton::GetTheSingleton()->GetReferenceCount();
}

} // namespace kyttest

#endif
