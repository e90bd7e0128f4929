// Russian name translators across threads: on a fresh environment eight
// threads create translators of every pair at once and the models load
// exactly once; one translator used by several threads at once gives the
// serial answers; releasing the environment drops the models. Run under
// ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/ru_singleton.h"
#include "name_translators/ru_translator_factory.h"
#include "name_translators/ru_translator_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using qd::kyt::internal::RUSingleton;

TEST(RuTranslatorThreads, ConcurrentCreationLoadsOnceAndSharedUseAgrees) {
  qdtest::TempDir root;
  rutest::WriteSmallRuRoot(root.path());
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  RUSingleton* models = RUSingleton::GetTheSingleton();
  ASSERT_EQ(models->Model(), nullptr);
  const unsigned modelsBefore = models->modelsLoaded();
  const unsigned classifiersBefore = models->classifiersLoaded();

  const auto& pairs = qd::kyt::internal::RUTranslationPairs();
  const int kThreads = 8;
  std::vector<std::unique_ptr<qd::kyt::Translator>> made(kThreads);
  std::atomic<int> failures{0};
  {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        const auto& pair = pairs[static_cast<size_t>(t) % pairs.size()];
        try {
          made[t].reset(factory->CreateTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()));
          if (!made[t]) ++failures;
        } catch (const qd::kyt::TranslatorException&) {
          ++failures;
        }
      });
    }
    go.store(true);
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(models->modelsLoaded() - modelsBefore, 1u);
  EXPECT_EQ(models->classifiersLoaded() - classifiersBefore, 1u);

  // Russian, foreign, hyphenated and mixed names, with open and Russian
  // origin, through the BGN translator (made[1]).
  const char* const names[] = {"Иван Петров", "Йохн Смитх", "Мары-Яне Яцксон", "Щукин Йохн",
                               "Чарлес Ёлкин"};
  const qd::kyt::Translator& shared = *made[1];
  std::vector<std::vector<rutest::Result>> serial;
  for (const char* name : names) {
    for (unsigned origin : {0u, 41u}) serial.push_back(rutest::Translate(shared, name, origin));
  }
  std::atomic<int> mismatches{0};
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int round = 0; round < 10; ++round) {
          for (size_t i = 0; i < serial.size(); ++i) {
            const size_t k = (i + static_cast<size_t>(t)) % serial.size();
            const auto got = rutest::Translate(shared, names[k / 2], k % 2 ? 41 : 0);
            bool same = got.size() == serial[k].size();
            for (size_t j = 0; same && j < got.size(); ++j) {
              same = got[j].name == serial[k][j].name &&
                     got[j].confidence == serial[k][j].confidence &&
                     got[j].unknown == serial[k][j].unknown;
            }
            if (!same) ++mismatches;
          }
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(mismatches.load(), 0);

  // The last reference goes: the models are finalised.
  made.clear();
  factory.reset();
  env.reset();
  EXPECT_EQ(models->Model(), nullptr);
  EXPECT_EQ(models->Classifier(), nullptr);
}

} // namespace
