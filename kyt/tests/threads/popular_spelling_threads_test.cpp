// The popular-spelling translators created and used by sixteen threads at
// once on a fresh environment, so that concurrent first creations race for
// the model singletons: each model loads once and every thread gets the
// serial answer. Run under ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include "translator_test_text.h"
#include "folk_model_writer.h"
#include "popular_spelling/popular_spelling_singletons.h"
#include "qd_kyt_environment.h"
#include "qd_kyt_translator_factory.h"
#include "temp_dir.h"

namespace {

using kyttest::Domain;

// Sixteen threads share one factory, and each call here creates its own translator, asks for a
// single result and returns it as UTF-8, so creation and first use both happen under contention.
// The test writes small Korean and Chinese models, notes the load counters, releases the threads
// together and checks the answers after joining. It reads the counters again once the environment
// is gone.
std::string Translate(qd::kyt::TranslatorFactory& factory, const QD_Text_Domain& source,
                      const QD_Text_Domain& target, const char* name) {
  std::unique_ptr<qd::kyt::Translator> translator(factory.CreateTranslator(source, target));
  const icu::UnicodeString text(name);
  qd_ustring units(reinterpret_cast<const unsigned short*>(text.getBuffer()),
                   static_cast<size_t>(text.length()));
  qd::kyt::TranslatorResult* result = nullptr;
  if (translator->TranslateName(units.c_str(), 0x10000, 0, 1, &result) != 1) return "<none>";
  std::string out;
  icu::UnicodeString(reinterpret_cast<const char16_t*>(result->GetTranslatedName()))
      .toUTF8String(out);
  delete result;
  return out;
}

TEST(PopularSpellingThreads, ConcurrentFirstTranslatorsLoadEachModelOnce) {
  qdtest::TempDir root;
  qdtest::WriteFolkModel(root.path(), "latn_kor",
                         qdtest::FolkSpellingModel({{"김", "kim"}, {"민", "min"}, {"준", "jun"}},
                                                   {{"김"}, {"민", "준"}}));
  qdtest::WriteTextDictionary(root.path(), qdtest::kFolkKoreanOriginFile,
                              {{"김", "native"}, {"민준", "native"}});
  qdtest::WriteFolkModel(
      root.path(), "latn_zho",
      qdtest::FolkSpellingModel({{"wang", "wang"}, {"wei", "wei"}}, {{"wang"}, {"wei"}}));
  qdtest::WriteTextDictionary(root.path(), qdtest::kFolkPinyinFile,
                              {{"wang", "王|0.9|chinese"}, {"wei", "伟|0.8|chinese"}});
  // The counters belong to singletons that outlive this test, so the starting values are kept and
  // only the increase is judged.
  const unsigned korean = qd::kyt::internal::LatnKorSingleton::GetTheSingleton()->loads();
  const unsigned chinese = qd::kyt::internal::LatnZhoSingleton::GetTheSingleton()->loads();
  {
    // The factory is declared after the environment and so is destroyed before it when this scope
    // closes.
    std::unique_ptr<qd::kyt::Environment> env(
        qd::kyt::Environment::Get(false, root.path().c_str()));
    std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
    std::atomic<bool> go{false};
    // One slot per thread, allocated up front, lets the threads store their answers without a
    // lock.
    std::vector<std::string> answers(16);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < answers.size(); ++t) {
      threads.emplace_back([&, t] {
        while (!go.load()) std::this_thread::yield();
        // Odd threads take the Korean pair and even ones the Chinese pair, so eight threads
        // compete for each model.
        answers[t] =
            t % 2 ? Translate(*factory, Domain(215, 26, 1997), Domain(286, 26, 1999), "Kim Minjun")
                  : Translate(*factory, Domain(215, 6, 1997), Domain(500, 6, 1999), "Wang Wei");
      });
    }
    // Until this store the threads spin, so those started early do not finish their work before
    // the last one exists.
    go = true;
    for (std::thread& thread : threads) thread.join();
    for (size_t t = 0; t < answers.size(); ++t) {
      EXPECT_EQ(answers[t], t % 2 ? "김민준" : "王伟") << t;
    }
  }
  // Eight creations per language must add exactly one load; a second load in the race would give
  // korean + 2.
  EXPECT_EQ(qd::kyt::internal::LatnKorSingleton::GetTheSingleton()->loads(), korean + 1);
  EXPECT_EQ(qd::kyt::internal::LatnZhoSingleton::GetTheSingleton()->loads(), chinese + 1);
}

} // namespace
