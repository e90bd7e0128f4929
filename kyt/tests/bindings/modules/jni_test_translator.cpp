// TEST ONLY: a translator registered for test pairs, whose answers and
// failures the Java tests choose through the name, the options and the
// minimum confidence they pass. Source domain (999, 0, 1999); targets:
//   (215, 11, 1999)  languages of origin {2, 41}
//   (215, 0, 1999)   no languages of origin
//   (215, 0, k)      k = 1..7: creating the translator throws failure k
// Failure kinds: 1 TranslatorStartupException, 2 TranslatorException,
// 3 std::bad_alloc, 4 std::bad_exception, 5 std::runtime_error, 6 an int,
// 7 RepackagedDelayLoadException (the binding's own exception, thrown by
// ThrowBindingFailure, which the binding's test build defines).
//
// It lives with the translator library's tests because it derives from the
// library's internal framework classes; the binding's test build links it
// as an object library, so that the binding itself sees public headers only.
//
// Names:
//   "root"         one result whose translated name is the environment's root
//   "throw:k"      throws failure k
//   "many:n:k"     n results of k tokens each
//   "spans"        a result with every annotation, then one with none
//   "live"         one result named after the number of other results alive
//   anything else  one result, translated "plain:<name>", or with input
//                  fields "fields:<types>|<bounds>"; improved "improved:<name>"
// Opening the environment on a directory named "qd-kyt-fail-k" throws
// failure k from the model singleton's start.
// SetOptions(1000 + k) and SetMinimumConfidence(-1000 - k) throw failure k;
// GetOptions with options 2000 + k, GetMinimumConfidence with minimum
// confidence -2000 - k throw it.
#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/registered_singleton.h"
#include "framework/registry.h"
#include "framework/translator_result.h"
#include "jni_test_translator.h"
#include "qd_kyt_exceptions.h"

namespace {

using qd::kyt::internal::Singleton;

QD_Text_Domain Domain(int script, int language, int scheme) {
  return QD_Text_Domain(static_cast<QD_ISO15924_Code_enum>(script),
                        static_cast<QD_LanguageID_enum>(language),
                        static_cast<QD_Xlit_Scheme_enum>(scheme));
}

[[noreturn]] void Fail(int kind) {
  switch (kind) {
  case 1: throw qd::kyt::TranslatorStartupException("test startup failure");
  case 2: throw qd::kyt::TranslatorException("test translator failure");
  case 3: throw std::bad_alloc();
  case 4: throw std::bad_exception();
  case 5: throw std::runtime_error("test runtime error");
  case 7: qd::kyt::testing::ThrowBindingFailure(kind);
  default: throw kind;
  }
}

qd_ustring U(const std::string& ascii) { return qd_ustring(ascii.begin(), ascii.end()); }

std::string Ascii(const unsigned short* text) {
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text);
  return out;
}

// Records the root the environment opened on.
class RootSingleton : public qd::kyt::internal::RegisteredSingleton {
 public:
  ~RootSingleton() override { Finalize(); }
  void Initialize(const std::string& root) override {
    const std::string marker = "/qd-kyt-fail-";
    const size_t at = root.rfind(marker);
    if (at != std::string::npos) Fail(std::stoi(root.substr(at + marker.size())));
    std::lock_guard<std::mutex> lock(mutex_);
    root_ = root;
  }
  void Finalize() override {
    std::lock_guard<std::mutex> lock(mutex_);
    root_.clear();
  }
  std::string root() {
    std::lock_guard<std::mutex> lock(mutex_);
    return root_;
  }

 private:
  std::mutex mutex_;
  std::string root_;
};

RootSingleton& Root() {
  static RootSingleton singleton;
  return singleton;
}

// Results that count how many of them are alive, so that the tests can
// see that the binding frees every one on every path.
std::atomic<long> live_results{0};

class Result : public qd::kyt::internal::TranslatorResult {
 public:
  Result(const unsigned short* translated, double overall, const unsigned short* improved,
         double improvement)
      : qd::kyt::internal::TranslatorResult(translated, overall, improved, improvement) {
    ++live_results;
  }
  ~Result() override { --live_results; }
};

class TestTranslator : public qd::kyt::Translator {
 public:
  TestTranslator(const QD_Text_Domain& source, const QD_Text_Domain& target)
      : source_(source), target_(target) {}

  unsigned TranslateName(const unsigned short* name, unsigned, unsigned, unsigned capacity,
                         qd::kyt::TranslatorResult** results) const override {
    return Translate(Ascii(name), "plain:" + Ascii(name), capacity, results);
  }
  unsigned TranslateName(const unsigned short* name, unsigned, unsigned, unsigned capacity,
                         qd::kyt::TranslatorResult** results, const unsigned* types,
                         const size_t* bounds, size_t count) const override {
    std::string text = "fields:";
    for (size_t i = 0; i < count / 2; ++i) text += (i ? "," : "") + std::to_string(types[i]);
    text += "|";
    for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(bounds[i]);
    return Translate(Ascii(name), text, capacity, results);
  }
  QD_Text_Domain GetSourceDomain() const override { return source_; }
  QD_Text_Domain GetTargetDomain() const override { return target_; }
  unsigned GetOptions() const override {
    if (options_ > 2000 && options_ <= 2007) Fail(static_cast<int>(options_ - 2000));
    return options_;
  }
  bool SetOptions(unsigned options) override {
    if (options > 1000 && options <= 1007) Fail(static_cast<int>(options - 1000));
    options_ = options;
    return true;
  }
  double GetMinimumConfidence() const override {
    if (minimum_ <= -2001 && minimum_ >= -2007) Fail(static_cast<int>(-minimum_ - 2000));
    return minimum_;
  }
  void SetMinimumConfidence(double confidence) override {
    if (confidence <= -1001 && confidence >= -1007) Fail(static_cast<int>(-confidence - 1000));
    minimum_ = confidence;
  }
  double GetGmThreshold() const override { return gm_; }
  void SetGmThreshold(double threshold) override { gm_ = threshold; }

 private:
  static unsigned Put(std::vector<std::unique_ptr<Result>>& made, unsigned capacity,
                      qd::kyt::TranslatorResult** results) {
    unsigned n = 0;
    for (auto& result : made) {
      if (n == capacity) break;
      results[n++] = result.release();
    }
    return n;
  }

  unsigned Translate(const std::string& name, const std::string& plain, unsigned capacity,
                     qd::kyt::TranslatorResult** results) const {
    std::vector<std::unique_ptr<Result>> made;
    if (name.rfind("throw:", 0) == 0) Fail(std::stoi(name.substr(6)));
    if (name == "live") {
      const std::string others = std::to_string(live_results.load());
      made.push_back(std::make_unique<Result>(U(others).c_str(), 1.0, nullptr, 0.0));
    } else if (name == "root") {
      made.push_back(std::make_unique<Result>(U(Root().root()).c_str(), 1.0, nullptr, 0.0));
    } else if (name.rfind("many:", 0) == 0) {
      const size_t colon = name.find(':', 5);
      const int count = std::stoi(name.substr(5, colon - 5));
      const int tokens = std::stoi(name.substr(colon + 1));
      for (int i = 0; i < count; ++i) {
        auto r = std::make_unique<Result>(U("r" + std::to_string(i)).c_str(), 1.0 - i / 1000.0,
                                          U("i" + std::to_string(i)).c_str(), i / 1000.0);
        std::vector<qd::kyt::TokenInfo> infos(static_cast<size_t>(tokens));
        for (int j = 0; j < tokens; ++j) {
          infos[j].pos = U("p" + std::to_string(j));
          infos[j].gloss = U("g" + std::to_string(i) + "." + std::to_string(j));
          infos[j].opaqueFlags = static_cast<unsigned>(i * 1000 + j);
        }
        r->setTokInfo(infos.data(), infos.size());
        made.push_back(std::move(r));
      }
    } else if (name == "spans") {
      auto r = std::make_unique<Result>(U("spanned").c_str(), 0.75, U("better").c_str(), 0.125);
      const size_t unknown[] = {1, 3, 5};
      r->setUnknownIndices(unknown, 3);
      const unsigned languages[] = {41, 2};
      const size_t language_bounds[] = {0, 3, 3, 7};
      r->setLanguageOfOrigin(languages, language_bounds, 4);
      const unsigned types[] = {7};
      const size_t type_bounds[] = {2, 6};
      r->SetFieldTypes(types, type_bounds, 2);
      qd::kyt::TokenInfo info;
      info.pos = U("NOUN");
      info.gloss = qd_ustring{0x0436, 0x0000 + 'x'};
      info.opaqueFlags = 0xFFFFFFFFu;
      r->setTokInfo(&info, 1);
      made.push_back(std::move(r));
      made.push_back(std::make_unique<Result>(U("bare").c_str(), 0.25, nullptr, 0.0));
    } else {
      made.push_back(
          std::make_unique<Result>(U(plain).c_str(), 0.5, U("improved:" + name).c_str(), 0.25));
    }
    return Put(made, capacity, results);
  }

  QD_Text_Domain source_;
  QD_Text_Domain target_;
  unsigned options_ = 0;
  double minimum_ = 0.0;
  double gm_ = 0.0;
};

class TestTranslatorFactory : public qd::kyt::internal::TranslatorFactory {
 public:
  TestTranslatorFactory() {
    Root();
    Singleton* registry = Singleton::GetTheSingleton();
    const unsigned languages[] = {2, 41};
    registry->RegisterFactory(
        qd::kyt::TranslationPair(Domain(999, 0, 1999), Domain(215, 11, 1999), languages, 2), this);
    registry->RegisterFactory(
        qd::kyt::TranslationPair(Domain(999, 0, 1999), Domain(215, 0, 1999), nullptr, 0), this);
    for (int kind = 1; kind <= 7; ++kind) {
      registry->RegisterFactory(
          qd::kyt::TranslationPair(Domain(999, 0, 1999), Domain(215, 0, kind), nullptr, 0), this);
    }
  }
  ~TestTranslatorFactory() override { Singleton::GetTheSingleton()->UnregisterFactory(this); }

  qd::kyt::Translator* CreateTranslator(const qd::kyt::TranslationPair& pair) override {
    const int scheme = static_cast<int>(pair.GetTargetDomain().getXlitScheme());
    if (scheme >= 1 && scheme <= 7) Fail(scheme);
    return std::make_unique<TestTranslator>(pair.GetSourceDomain(), pair.GetTargetDomain())
        .release();
  }
};

TestTranslatorFactory theFactory;

} // namespace
