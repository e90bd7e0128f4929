// Chinese name translators across threads: on a fresh environment eight
// threads create translators at once and the models load exactly once;
// one translator used by several threads at once gives the serial
// answers; releasing the environment drops the models. Run under
// ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/zh_singleton.h"
#include "name_translators/zh_translator_fixtures.h"
#include "qd_kyt_exceptions.h"

namespace {

using qd::kyt::internal::ZHSingleton;
using zhtest::Domain;
using zhtest::U16;

TEST(ZhTranslatorThreads, ConcurrentCreationLoadsOnceAndSharedUseAgrees) {
  qdtest::TempDir root;
  zhtest::WriteZhRoot(root.path());
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  ZHSingleton* models = ZHSingleton::GetTheSingleton();
  const ZHSingleton::Counts before = models->counts();

  const int kThreads = 8;
  std::vector<std::unique_ptr<qd::kyt::Translator>> made(kThreads);
  std::atomic<int> failures{0};
  {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        try {
          made[t].reset(factory->CreateTranslator(Domain(500, 6, 1999), Domain(500, 6, 1999)));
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
  const ZHSingleton::Counts after = models->counts();
  EXPECT_EQ(after.coordinators - before.coordinators, 4u);
  EXPECT_EQ(after.models - before.models, 2u);
  EXPECT_EQ(after.dictionaries - before.dictionaries, 3u);

  // Names for every road of the segmentation: surname and given name,
  // guessed surnames, the analyzers (foreign and organisation), spaces
  // and middle dots.
  struct Name {
    const char* text;
    unsigned entityType;
    unsigned language;
  };
  const Name names[] = {{"张伟", 0, 6},           {"約翰史密", 0, 6},     {"约翰", 0, 0},
                        {"华为公司", 0x20000, 6}, {"约翰 史密 斯", 0, 0}, {"約翰·史密", 0, 6},
                        {"張偉明", 0x10000, 6}};
  const qd::kyt::Translator& shared = *made[0];
  std::vector<std::vector<std::string>> serial;
  for (const Name& n : names) {
    serial.push_back(zhtest::TranslatedNames(shared, U16(n.text), n.entityType, n.language));
    ASSERT_FALSE(serial.back().empty()) << n.text;
  }
  std::atomic<int> mismatches{0};
  {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (int round = 0; round < 20; ++round) {
          for (size_t i = 0; i < std::size(names); ++i) {
            const Name& n = names[(i + t) % std::size(names)];
            const auto got = zhtest::TranslatedNames(shared, U16(n.text), n.entityType, n.language);
            if (got != serial[(i + t) % std::size(names)]) ++mismatches;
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
  EXPECT_EQ(models->GeneralCoordinator(), nullptr);
  EXPECT_EQ(models->GeneralModel(), nullptr);
}

} // namespace
