// Many threads at once open and release environment handles, create and
// delete factory handles and translators, and translate; the singletons
// must see every start and every end exactly once. Meant to run under
// ThreadSanitizer as well.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/framework_fixtures.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"

namespace {

using kyttest::Domain;
using kyttest::ScriptedFactory;

// Counts its calls and the calls that come out of turn (an Initialize while
// loaded, a Finalize while unloaded).
class StressSingleton : public qd::kyt::internal::RegisteredSingleton {
 public:
  ~StressSingleton() override = default;
  void Initialize(const std::string& root) override {
    ++initializations;
    if (loaded_.exchange(true) || root.empty()) ++outOfTurn;
  }
  void Finalize() override {
    ++finalizations;
    if (!loaded_.exchange(false)) ++outOfTurn;
  }
  std::atomic<int> initializations{0}, finalizations{0}, outOfTurn{0};

 private:
  std::atomic<bool> loaded_{false};
};

const QD_Text_Domain kArab = Domain(160, 2, 1999);
const QD_Text_Domain kLatn = Domain(215, 11, 3);

// One thread's work: open, create, translate, delete, release.
void Work(const std::string& root, int rounds, std::atomic<int>& failures) {
  const qd_ustring name = kyttest::U(u"\u0639\u0644\u064A");
  for (int i = 0; i < rounds; ++i) {
    try {
      std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.c_str()));
      std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
      std::unique_ptr<qd::kyt::Translator> t(factory->CreateTranslator(kArab, kLatn));
      qd::kyt::TranslatorResult* results[4] = {};
      const unsigned n = t->TranslateName(name.c_str(), 0, 0, 2, results);
      if (n != 2 || results[0]->GetOverallConfidence() != 0.45) ++failures;
      for (unsigned r = 0; r < n; ++r) delete results[r];
      if ((i & 1) != 0) env.reset(); // release out of the usual order now and then
    } catch (const qd::kyt::TranslatorException&) {
      ++failures;
    }
  }
}

void RunThreads(const std::string& root, int threads, int rounds, std::atomic<int>& failures) {
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(Work, root, rounds, std::ref(failures));
  for (auto& thread : pool) thread.join();
}

TEST(ThreadStress, EnvironmentsFactoriesAndTranslations) {
  qdtest::TempDir root;
  StressSingleton first, second;
  ScriptedFactory factory({qd::kyt::TranslationPair(kArab, kLatn, nullptr, 0)}, {0.6, 0.9, 0.5});
  const int live = kyttest::CountedResult::live;
  std::atomic<int> failures{0};

  // Without a handle of its own the environment comes and goes many times.
  RunThreads(root.path(), 8, 200, failures);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(kyttest::ReferenceCount(), 0);
  EXPECT_GE(first.initializations, 1);
  for (StressSingleton* s : {&first, &second}) {
    EXPECT_EQ(s->initializations, s->finalizations);
    EXPECT_EQ(s->outOfTurn, 0);
  }
  EXPECT_EQ(first.initializations, second.initializations);

  // While one handle stays open the singletons start once and end once.
  const int before = first.initializations;
  {
    std::unique_ptr<qd::kyt::Environment> env(
        qd::kyt::Environment::Get(false, root.path().c_str()));
    RunThreads(root.path(), 8, 100, failures);
    EXPECT_EQ(first.initializations, before + 1);
    EXPECT_EQ(first.finalizations, before);
  }
  EXPECT_EQ(failures, 0);
  for (StressSingleton* s : {&first, &second}) {
    EXPECT_EQ(s->initializations, before + 1);
    EXPECT_EQ(s->finalizations, before + 1);
    EXPECT_EQ(s->outOfTurn, 0);
  }
  EXPECT_EQ(kyttest::CountedResult::live, live);
}

} // namespace
