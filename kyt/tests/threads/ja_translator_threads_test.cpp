// Japanese name translators across threads: eight threads creating their
// first translators at once load the shared data once; one translator used
// from several threads at once gives the serial results, though the threads
// share its analyzer (guarded for each segmentation run), its decoder and
// its Chinese reading translator. Run under ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "name_translators/ja_singleton.h"
#include "name_translators/ja_translator_fixtures.h"
#include "name_translators/zh_translator_fixtures.h"

namespace {

using qd::kyt::internal::JASingleton;
using zhtest::Domain;
using zhtest::U16;

std::vector<std::string> Names(const qd::kyt::Translator& t, const qd_ustring& name,
                               unsigned origin) {
  std::vector<std::string> out;
  for (const auto& r : jatest::TranslateAll(t, name, 0x10000, origin))
    out.push_back(r.name + "|" + r.improved);
  return out;
}

TEST(JaTranslatorThreads, SharedTranslatorGivesTheSerialResults) {
  qdtest::TempDir root;
  jatest::WriteJaRoot(root.path());
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::unique_ptr<qd::kyt::Translator> t(
      factory->CreateTranslator(Domain(413, 24, 1999), Domain(215, 11, 400)));
  // Segmented names (no white space), kana, foreign katakana, a name of
  // Chinese origin read token by token.
  const std::vector<std::pair<qd_ustring, unsigned>> names = {
      {U16("佐藤太郎"), 0}, {U16("山田花子"), 0},  {U16("ジョン・スミス"), 0},
      {U16("たなか"), 0},   {U16("鈴木 一郎"), 0}, {U16("王 小明"), 6}};
  std::vector<std::vector<std::string>> serial;
  for (const auto& [name, origin] : names) serial.push_back(Names(*t, name, origin));

  const int kThreads = 6;
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 3; ++round) {
        for (size_t k = 0; k < names.size(); ++k) {
          const size_t at = (k + static_cast<size_t>(i)) % names.size();
          if (Names(*t, names[at].first, names[at].second) != serial[at]) ++mismatches;
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// Eight threads create their first translators at once: one load.
TEST(JaTranslatorThreads, ConcurrentFirstCreationsLoadOnce) {
  qdtest::TempDir dir;
  jatest::WriteJaRoot(dir.path(), false);
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, dir.path().c_str()));
  const unsigned coordinators = JASingleton::GetTheSingleton()->coordinatorsBuilt();
  const unsigned models = JASingleton::GetTheSingleton()->modelsLoaded();
  std::vector<std::thread> threads;
  std::vector<int> made(8, 0);
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([&, i] {
      std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
      std::unique_ptr<qd::kyt::Translator> t(
          factory->CreateTranslator(Domain(411, 24, 1999), Domain(215, 11, 400)));
      made[i] = t != nullptr;
    });
  }
  for (auto& t : threads) t.join();
  for (int m : made) EXPECT_EQ(m, 1);
  EXPECT_EQ(JASingleton::GetTheSingleton()->coordinatorsBuilt() - coordinators, 1u);
  EXPECT_EQ(JASingleton::GetTheSingleton()->modelsLoaded() - models, 1u);
}

} // namespace
