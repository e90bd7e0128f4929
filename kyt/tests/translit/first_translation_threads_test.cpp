// Many threads make the first translation of a scheme at the same moment:
// its tables are built once, every thread sees them whole, and after the
// environment is released and reopened they are built once more. The
// scheme is the telegraph code's largest table under a singleton of the
// test's own, so that the build takes long enough for the threads to meet.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "qd_kyt_environment.h"
#include "temp_dir.h"
#include "translit/russian_cyrillic_tables.h"
#include "translit/telegraph_code_tables.h"
#include "translit/word_scheme.h"
#include "translit_fixtures.h"

namespace {

using qd::kyt::internal::SimpleXLitSingleton;
using translittest::Domain;
using translittest::U;

// Registered with the registry like every scheme's singleton, so releasing
// the environment finalises it.
SimpleXLitSingleton& TestSingleton() {
  static SimpleXLitSingleton singleton;
  return singleton;
}

class CodeScheme : public qd::kyt::internal::WordScheme {
 public:
  CodeScheme()
      : WordScheme(Domain(500, 6, 1999), Domain(215, 6, 309), TestSingleton(),
                   {qd::kyt::internal::x_EMPTY_TABLE, qd::kyt::internal::x_HANI_to_LATN_PRC_CTC,
                    qd::kyt::internal::x_EMPTY_TABLE, qd::kyt::internal::x_EMPTY_TABLE}) {}
};

// Each thread waits until all are ready, then translates with its own
// translator; the count of wrong answers is returned.
int TranslateAtOnce(int threads) {
  std::vector<std::unique_ptr<CodeScheme>> schemes;
  for (int i = 0; i < threads; ++i) schemes.push_back(std::make_unique<CodeScheme>());
  std::mutex mutex;
  std::condition_variable start;
  int waiting = 0;
  std::atomic<int> wrong{0};
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) {
    pool.emplace_back([&, i] {
      {
        std::unique_lock<std::mutex> lock(mutex);
        if (++waiting == threads) start.notify_all();
        start.wait(lock, [&] { return waiting == threads; });
      }
      const std::vector<translittest::Result> results =
          translittest::Translate(*schemes[i], U(u"毛泽东"), 1);
      if (results.size() != 1 || results[0].name != U(u"302934192639")) ++wrong;
    });
  }
  for (auto& thread : pool) thread.join();
  return wrong;
}

TEST(FirstTranslation, ManyThreadsBuildTheTablesOnce) {
  qdtest::TempDir root;
  const int kThreads = 16;
  const unsigned before = TestSingleton().builds();
  {
    std::unique_ptr<qd::kyt::Environment> env(
        qd::kyt::Environment::Get(false, root.path().c_str()));
    EXPECT_EQ(TranslateAtOnce(kThreads), 0);
    EXPECT_EQ(TestSingleton().builds(), before + 1);
  }
  EXPECT_EQ(TestSingleton().mainMap(), nullptr) << "freed with the last environment";
  std::unique_ptr<qd::kyt::Environment> env(qd::kyt::Environment::Get(false, root.path().c_str()));
  EXPECT_EQ(TranslateAtOnce(kThreads), 0);
  EXPECT_EQ(TestSingleton().builds(), before + 2);
}

} // namespace
