// Korean translators made and used by sixteen threads at once (two of each
// kind) on a fresh environment, so that the model, the dictionaries, the
// name parser and the scheme tables are all loaded by concurrent first
// requests: every thread gets the serial answers. Run under
// ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "translit/korean_fixtures.h"

namespace {

using translittest::Domain;
using translittest::FromUtf8;
using translittest::ToUtf8;

struct Job {
  QD_Text_Domain source;
  QD_Text_Domain target;
  const char* name;
  const char* expected;
};

std::string Translate(qd::kyt::TranslatorFactory& factory, const Job& job) {
  std::unique_ptr<qd::kyt::Translator> translator(factory.CreateTranslator(job.source, job.target));
  qd::kyt::TranslatorResult* result = nullptr;
  const qd_ustring text = FromUtf8(job.name);
  if (translator->TranslateName(text.c_str(), 0x10000, 0, 1, &result) != 1) return "<none>";
  const std::string out = ToUtf8(qd_ustring(result->GetTranslatedName()));
  delete result;
  return out;
}

TEST(KoreanThreads, ConcurrentFirstTranslations) {
  const QD_Text_Domain hangul = Domain(286, 26, 1999);
  const Job jobs[] = {
      {hangul, Domain(215, 26, 207), "박서연", "Bak Seoyeon"},
      {hangul, Domain(215, 26, 203), "박서연", "Pak Sŏyŏn"},
      {hangul, Domain(215, 26, 1), "박서연", "Pak Sŏyŏn"},
      {hangul, Domain(215, 11, 3), "박서연", "Pak So'-yo'n"},
      {hangul, Domain(215, 11, 1997), "박서연", "Park Su-yon"},
      {hangul, Domain(215, 11, 207), "존", "John"},
      {Domain(500, 26, 1999), Domain(215, 26, 101), "朴瑞", "Pak So"},
      {Domain(215, 26, 207), hangul, "Bak Seoyeon", "박 서연"},
      {hangul, hangul, "박서연", "박 서연"},
  };
  for (int round = 0; round < 3; ++round) {
    qdtest::TempDir root;
    koreantest::WriteAll(root.path());
    std::unique_ptr<qd::kyt::Environment> env(
        qd::kyt::Environment::Get(false, root.path().c_str()));
    std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
    std::atomic<bool> go{false};
    std::vector<std::string> answers(2 * std::size(jobs));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < answers.size(); ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        answers[t] = Translate(*factory, jobs[t % std::size(jobs)]);
      });
    }
    go = true;
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < answers.size(); ++t) {
      EXPECT_EQ(answers[t], jobs[t % std::size(jobs)].expected) << t;
    }
  }
}

} // namespace
