// Chinese name translators across threads: on a fresh environment eight
// threads create translators at once and the models load exactly once;
// one translator used by several threads at once gives the serial
// answers; releasing the environment drops the models. Translators into
// Latin script (pinyin, Wade-Giles, IC, and English spellings of foreign
// names through the models), each shared by several threads, give the
// serial results too, multi-part names included. Run under
// ThreadSanitizer by the CI.
#include <atomic>
#include <cstdio>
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

// Every result of the public path: translated name, confidence and
// improved name.
std::vector<std::string> Results(const qd::kyt::Translator& translator, const char* name,
                                 unsigned entityType, unsigned language) {
  qd::kyt::TranslatorResult* results[8] = {};
  const unsigned n = translator.TranslateName(U16(name).c_str(), entityType, language, 8, results);
  std::vector<std::string> out;
  for (unsigned i = 0; i < n; ++i) {
    char confidence[32];
    std::snprintf(confidence, sizeof confidence, "%.17g", results[i]->GetOverallConfidence());
    out.push_back(zhtest::Utf8(qd_ustring(results[i]->GetTranslatedName())) + " " + confidence +
                  " " + zhtest::Utf8(qd_ustring(results[i]->GetImprovedName())));
    delete results[i];
  }
  return out;
}

TEST(ZhTranslatorThreads, SharedLatinTranslatorsGiveTheSerialResults) {
  qdtest::TempDir root;
  zhtest::WriteZhRoot(root.path());
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  const int targets[][2] = {{11, 300}, {6, 302}, {11, 3}, {6, 101}};
  std::vector<std::unique_ptr<qd::kyt::Translator>> translators;
  for (const auto& target : targets) {
    translators.emplace_back(
        factory->CreateTranslator(Domain(500, 6, 1999), Domain(215, target[0], target[1])));
    ASSERT_NE(translators.back(), nullptr);
  }
  struct Name {
    const char* text;
    unsigned entityType;
    unsigned language;
  };
  // Surname and given name, double surnames (IC), polyphones, foreign
  // names (decoded for English), place names, organisations and names of
  // several pieces.
  const Name names[] = {{"张伟", 0, 6},
                        {"张王丽", 0x10000, 6},
                        {"吕强", 0, 0},
                        {"约翰·史密斯", 0, 0},
                        {"约翰·史密斯", 0x30000, 0},
                        {"华为公司", 0x20000, 6},
                        {"欧阳娜娜;张伟|李娜", 0, 6},
                        {"【张伟】约翰·史密斯", 0, 0}};
  std::vector<std::vector<std::vector<std::string>>> serial(translators.size());
  for (size_t t = 0; t < translators.size(); ++t) {
    for (const Name& n : names) {
      serial[t].push_back(Results(*translators[t], n.text, n.entityType, n.language));
      ASSERT_FALSE(serial[t].back().empty()) << n.text;
    }
  }
  const int kThreads = 8;
  std::atomic<int> mismatches{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      while (!go.load()) std::this_thread::yield();
      // Two threads on each translator, each walking the names from its
      // own place.
      const size_t t = static_cast<size_t>(thread) % translators.size();
      for (int round = 0; round < 10; ++round) {
        for (size_t i = 0; i < std::size(names); ++i) {
          const size_t k = (i + static_cast<size_t>(thread)) % std::size(names);
          const Name& n = names[k];
          if (Results(*translators[t], n.text, n.entityType, n.language) != serial[t][k])
            ++mismatches;
        }
      }
    });
  }
  go.store(true);
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
