// The Arabic models under many threads: first callers racing to load load
// once and all see the same models; readings of names made on eight threads
// at once over one loaded object equal the serial ones. Run under
// ThreadSanitizer by the CI.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "arabic_names/ar_models_fixture.h"

namespace {

using armodelstest::U;
using qd::kyt::internal::TokenAndDictResult;

constexpr int kThreads = 8;

using ArModelsThreads = armodelstest::ArModelsTest;

TEST_F(ArModelsThreads, FirstCallersLoadOnceAndShareTheModels) {
  // The count is taken as a baseline, so loads made by earlier tests in the process don't matter.
  // The test does need a load still to happen here: if none did, the count would stay at the
  // baseline and the check for one more would fail.
  const unsigned loads = models_->loads();
  std::atomic<bool> go{false};
  // Sized before the threads start, so each thread writes only its own element and the vector
  // never reallocates; no lock is needed because the main thread reads after the joins.
  std::vector<const void*> seen(kThreads, nullptr);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      models_->FullyInitialize();
      seen[static_cast<size_t>(t)] = models_->personAnalyzer.get();
    });
  }
  // Released only once all the threads exist; otherwise the first could finish loading before the
  // last was created, and there would be no race.
  go = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(models_->loads(), loads + 1);
  // Checked on its own because eight null pointers would also compare equal below.
  ASSERT_NE(seen[0], nullptr);
  for (const void* s : seen) EXPECT_EQ(s, seen[0]);
}

// A name's runs and readings in one line.
std::string Readings(qd::kyt::internal::ARSingleton* models, const std::u16string& name) {
  std::vector<std::unique_ptr<TokenAndDictResult>> tokens;
  models->ComputeDictResultsForName(U(name), tokens, 0x10000);
  std::string out;
  for (const auto& t : tokens) {
    // A token of four units flagged as Arabic opens as "[4A:", and each reading follows as
    // gloss/length/count; so one string comparison covers the token split and the order of the
    // readings.
    out += "[" + std::to_string(t->token.size()) + (t->isArabic ? "A" : "") + ":";
    for (const auto& r : t->results) {
      out += std::string(r.gloss.begin(), r.gloss.end()) + "/" +
             std::to_string(r.vocalized.size()) + "/" + std::to_string(r.nonVowelLetters) + ";";
    }
    out += "]";
  }
  return out;
}

TEST_F(ArModelsThreads, NamesReadOnEightThreadsGiveTheSerialReadings) {
  const std::u16string muhammad = u"\u0645\u062D\u0645\u062F";
  const std::vector<std::u16string> names = {
      muhammad,
      muhammad + u" " + muhammad,
      u"Ali " + muhammad + u" 12",
      u"\u0627\u0644\u0644\u0647",
      u"\u0622\u0644 " + muhammad,
      u"\u0627\u0644" + muhammad,
      u"\u0645\u062D\u0640\u0645\u062F \u0642\u0642\u0642",
  };
  std::vector<std::string> serial;
  for (const std::u16string& name : names) serial.push_back(Readings(models_, name));
  // Guards against comparing empty readings with each other: entry 5, the name with two letters
  // put before it, must really have reached the dictionary.
  ASSERT_NE(serial[5].find("Muhammad"), std::string::npos) << serial[5];
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        // Thread 3 in round 6 takes 9 % 7 = 2. Neighbouring threads are one name apart, and 20
        // rounds bring each thread to every name at least twice.
        const size_t i = static_cast<size_t>(t + round) % names.size();
        if (Readings(models_, names[i]) != serial[i]) ++mismatches;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
