// The Latin-to-Arabic popular-spelling translator across threads: one
// translator used by eight threads at once gives every thread the serial
// answers (the Arabic models load during the first call, under their
// singleton's lock). Run under ThreadSanitizer by the CI.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "latin_arabic_folk_fixture.h"
#include "qd_kyt_translator_factory.h"
#include "qd_kyt_translator_result.h"

namespace {

using latnaratest::Q;
using latnaratest::U16;

std::vector<std::u16string> Answers(const qd::kyt::Translator& t, const std::u16string& name) {
  const qd_ustring text = Q(name);
  qd::kyt::TranslatorResult* results[8] = {};
  const unsigned n = t.TranslateName(text.c_str(), 0x10000, 0, 8, results);
  std::vector<std::u16string> out;
  for (unsigned k = 0; k < n; ++k) {
    out.push_back(
        U16(qd_ustring(results[k]->GetTranslatedName())) + u"|" +
        std::u16string(1, static_cast<char16_t>(
                              '0' + static_cast<int>(10 * results[k]->GetOverallConfidence()))));
    delete results[k];
  }
  return out;
}

using LatinArabicFolkThreads = latnaratest::LatinArabicFolk;

TEST_F(LatinArabicFolkThreads, OneTranslatorSharedByThreadsGivesTheSerialAnswers) {
  std::unique_ptr<qd::kyt::TranslatorFactory> factory(qd::kyt::TranslatorFactory::Create());
  std::unique_ptr<qd::kyt::Translator> t(factory->CreateTranslator(
      latnaratest::Domain(215, 2, 1997), latnaratest::Domain(160, 2, 1999)));
  const std::vector<std::u16string> names = {u"al hassan", u"abdul rahman", u"nuruddin", u"Nur",
                                             u"multi",     u"xyz",          u"hasan.",   u"al"};
  // The first round runs in the threads too, so the models load under
  // contention; the serial answers come from a second translator after.
  const int kThreads = 8, kRounds = 10;
  std::vector<std::vector<std::vector<std::u16string>>> seen(kThreads);
  {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
      threads.emplace_back([&, k] {
        while (!go.load()) std::this_thread::yield();
        for (int r = 0; r < kRounds; ++r) {
          for (size_t i = 0; i < names.size(); ++i) {
            const size_t n = (i + static_cast<size_t>(k)) % names.size();
            seen[k].push_back(Answers(*t, names[n]));
          }
        }
      });
    }
    go.store(true);
    for (auto& thread : threads) thread.join();
  }
  std::unique_ptr<qd::kyt::Translator> serial(factory->CreateTranslator(
      latnaratest::Domain(215, 2, 1997), latnaratest::Domain(160, 2, 1999)));
  std::vector<std::vector<std::u16string>> expected;
  for (const auto& name : names) expected.push_back(Answers(*serial, name));
  for (int k = 0; k < kThreads; ++k) {
    size_t at = 0;
    for (int r = 0; r < kRounds; ++r) {
      for (size_t i = 0; i < names.size(); ++i, ++at) {
        const size_t n = (i + static_cast<size_t>(k)) % names.size();
        ASSERT_EQ(seen[k][at], expected[n]) << "thread " << k << " name " << n;
      }
    }
  }
}

} // namespace
