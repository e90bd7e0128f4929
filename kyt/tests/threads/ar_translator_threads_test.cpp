// The Arabic name translator under many threads: translators of every pair
// created at once on eight threads load the models once; one translator
// used by eight threads at once gives, for every name, the results one
// thread gives. Run under ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/ar_models_fixture.h"
#include "arabic_names/ar_translator_factory.h"
#include "qd_kyt_exceptions.h"
#include "qd_kyt_translator_factory.h"

namespace {

using armodelstest::U;

constexpr int kThreads = 8;

// What a caller sees of one result.
struct Seen {
  std::u16string name, improved;
  double confidence;
  std::vector<size_t> unknown, spans;
  bool operator==(const Seen& o) const {
    return name == o.name && improved == o.improved && confidence == o.confidence &&
           unknown == o.unknown && spans == o.spans;
  }
};

std::vector<Seen> Translate(const qd::kyt::Translator& t, const std::u16string& name, unsigned type,
                            unsigned origin) {
  const qd_ustring text = U(name);
  qd::kyt::TranslatorResult* out[8] = {};
  const unsigned n = t.TranslateName(text.c_str(), type, origin, 8, out);
  std::vector<Seen> seen;
  for (unsigned i = 0; i < n; ++i) {
    const std::unique_ptr<qd::kyt::TranslatorResult> r(out[i]);
    Seen s;
    for (const unsigned short* p = r->GetTranslatedName(); *p; ++p) s.name += *p;
    for (const unsigned short* p = r->GetImprovedName(); *p; ++p) s.improved += *p;
    s.confidence = r->GetOverallConfidence();
    s.unknown.assign(r->GetUnknownIndices(), r->GetUnknownIndices() + r->GetNumIndices());
    s.spans.assign(r->GetLanguageOfOriginIndices(),
                   r->GetLanguageOfOriginIndices() + r->GetNumLangOfOriginIndices());
    seen.push_back(std::move(s));
  }
  return seen;
}

using ArTranslatorThreads = armodelstest::ArModelsTest;

TEST_F(ArTranslatorThreads, CreatedAtOnceLoadOnceAndOneSharedTranslatorAgrees) {
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  const auto& pairs = qd::kyt::internal::ARTranslationPairs();
  const unsigned loads = models_->loads();
  std::vector<std::unique_ptr<qd::kyt::Translator>> made(kThreads);
  std::atomic<int> failures{0};
  {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        // Pair 12 (English by BGN) and the others in turn.
        const auto& pair = pairs[(11 + static_cast<size_t>(t) * 5) % pairs.size()];
        try {
          made[t].reset(factory->CreateTranslator(pair.GetSourceDomain(), pair.GetTargetDomain()));
          if (!made[t]) ++failures;
        } catch (const qd::kyt::TranslatorException&) {
          ++failures;
        }
      });
    }
    go = true;
    for (auto& thread : threads) thread.join();
  }
  ASSERT_EQ(failures.load(), 0);
  EXPECT_EQ(models_->loads(), loads + 1);

  // Dictionary names, a foreign name, a title, an initial, unknown words
  // and Latin letters, under option words that take every road's parts.
  const std::u16string names[] = {
      u"\u0645\u062D\u0645\u062F \u0639\u0644\u064A",
      u"\u0634\u064A\u062E \u062E\u0627\u0644\u062F",
      u"\u0628\u064A\u064A\u0631 \u062D\u0633\u0646",
      u"\u062C \u0639\u0645\u0631 \u0642\u0642\u0642\u0642",
      u"AB \u0628\u0628 \u0633\u0627\u0645\u064A",
      u"\u0627\u0644\u0634\u0645\u0633",
  };
  const unsigned options[] = {0x187, 0x186, 0x180};
  qd::kyt::Translator& shared = *made[0];
  struct Job {
    const std::u16string* name;
    unsigned options, type, origin;
    std::vector<Seen> serial;
  };
  std::vector<Job> jobs;
  for (unsigned option : options) {
    shared.SetOptions(option);
    for (const auto& name : names) {
      for (unsigned type : {0x10000u, 0x30000u}) {
        for (unsigned origin : {0u, 2u, 11u})
          jobs.push_back({&name, option, type, origin, Translate(shared, name, type, origin)});
      }
    }
  }
  // The option word may not change while threads translate: one round per
  // option word.
  std::atomic<int> mismatches{0};
  for (unsigned option : options) {
    shared.SetOptions(option);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        for (size_t i = 0; i < jobs.size(); ++i) {
          const Job& job = jobs[(i + static_cast<size_t>(t) * 7) % jobs.size()];
          if (job.options != option) continue;
          if (!(Translate(shared, *job.name, job.type, job.origin) == job.serial)) ++mismatches;
        }
      });
    }
    for (auto& thread : threads) thread.join();
  }
  EXPECT_EQ(mismatches.load(), 0);
  size_t withResults = 0;
  for (const Job& job : jobs) withResults += !job.serial.empty();
  EXPECT_EQ(withResults, jobs.size());
}

} // namespace
