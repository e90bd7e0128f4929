#include "qd_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 20000;

// Shared state that only the mutex keeps consistent: a plain counter and a
// pair of fields that must always be equal outside the lock.
struct Shared {
  QD_UTIL::Mutex mutex;
  long counter = 0;
  long left = 0, right = 0;
  std::atomic<int> torn{0};
  std::atomic<int> started{0}; // workers that hold their record
};

// Each worker increments under the lock and checks its per-thread record:
// fresh (all slots null), private to the thread, and stable across rounds.
class Worker : public QD_UTIL::Thread {
 public:
  explicit Worker(Shared& shared) : shared_(shared) {}

  void Run() override {
    QD_UTIL::PerThread& record = QD_UTIL::PerThread::GetThisThread();
    record_ = &record;
    for (int i = 0; i < QD_UTIL::PerThread::kSlotCount; ++i) fresh_ &= record[i] == nullptr;
    record[0] = this;
    record[9] = &shared_;
    // Wait until every worker holds its record, so that all records are
    // alive at once (a finished thread's record is freed and its memory
    // may be reused).
    ++shared_.started;
    while (shared_.started < kThreads) std::this_thread::yield();
    for (int round = 0; round < kRounds; ++round) {
      {
        QD_UTIL::WithMutex lock(shared_.mutex);
        if (shared_.left != shared_.right) ++shared_.torn;
        ++shared_.left;
        ++shared_.counter;
        ++shared_.right;
      }
      if (round % 1000 == 0) {
        std::this_thread::yield();
        stable_ &= &QD_UTIL::PerThread::GetThisThread() == record_ && record[0] == this;
      }
    }
  }

  Shared& shared_;
  QD_UTIL::PerThread* record_ = nullptr;
  bool fresh_ = true;
  bool stable_ = true;
};

TEST(Thread, MutexAndPerThreadRecordsUnderContention) {
  Shared shared;
  std::vector<std::unique_ptr<Worker>> workers;
  std::vector<QD_UTIL::Thread*> threads;
  for (int i = 0; i < kThreads; ++i) {
    workers.push_back(std::make_unique<Worker>(shared));
    threads.push_back(workers.back().get());
  }
  QD_UTIL::ThreadSetRunner().Run(threads); // returns after joining all

  EXPECT_EQ(shared.counter, long{kThreads} * kRounds);
  EXPECT_EQ(shared.torn.load(), 0);
  std::set<QD_UTIL::PerThread*> records;
  for (const auto& w : workers) {
    EXPECT_TRUE(w->fresh_);
    EXPECT_TRUE(w->stable_);
    records.insert(w->record_);
  }
  // Every thread had its own record, none of them this thread's.
  EXPECT_EQ(records.size(), size_t{kThreads});
  EXPECT_EQ(records.count(&QD_UTIL::PerThread::GetThisThread()), 0u);
}

TEST(Thread, ThreadSetRunnerRunsEveryElementOnItsOwnThread) {
  struct Recorder : QD_UTIL::Thread {
    void Run() override {
      id = std::this_thread::get_id();
      ++runs;
    }
    std::thread::id id;
    int runs = 0;
  };
  std::vector<Recorder> recorders(4);
  std::vector<QD_UTIL::Thread*> threads;
  for (auto& r : recorders) threads.push_back(&r);
  QD_UTIL::ThreadSetRunner runner;
  runner.Run(threads);
  runner.Run({}); // an empty set is fine
  std::set<std::thread::id> ids;
  for (const auto& r : recorders) {
    EXPECT_EQ(r.runs, 1);
    ids.insert(r.id);
  }
  EXPECT_EQ(ids.size(), recorders.size());
  EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
}

TEST(Thread, RunNoWaitAndDeleteRunsThenDeletesTheObject) {
  struct Signals {
    std::mutex m;
    std::condition_variable cv;
    bool ran = false, deleted = false;
    std::thread::id id;
  } signals;
  struct Detached : QD_UTIL::Thread {
    explicit Detached(Signals& s) : s(s) {}
    ~Detached() override {
      std::lock_guard<std::mutex> lock(s.m);
      s.deleted = true;
      s.cv.notify_all();
    }
    void Run() override {
      std::lock_guard<std::mutex> lock(s.m);
      s.ran = !s.deleted;
      s.id = std::this_thread::get_id();
    }
    Signals& s;
  };
  QD_UTIL::Thread::RunNoWaitAndDelete(new Detached(signals));
  std::unique_lock<std::mutex> lock(signals.m);
  ASSERT_TRUE(signals.cv.wait_for(lock, std::chrono::seconds(10), [&] { return signals.deleted; }));
  EXPECT_TRUE(signals.ran);
  EXPECT_NE(signals.id, std::this_thread::get_id());
}

TEST(Thread, WithMutexReleasesAtScopeEnd) {
  QD_UTIL::Mutex mutex;
  { QD_UTIL::WithMutex lock(mutex); }
  // Not recursive: this would block forever had the scope kept the lock.
  std::atomic<bool> locked{false};
  std::thread other([&] {
    QD_UTIL::WithMutex lock(mutex);
    locked = true;
  });
  other.join();
  EXPECT_TRUE(locked);
}

TEST(Thread, PerThreadSlotsOutsideZeroToNineThrow) {
  QD_UTIL::PerThread& record = QD_UTIL::PerThread::GetThisThread();
  int value = 0;
  record[9] = &value;
  EXPECT_EQ(QD_UTIL::PerThread::GetThisThread()[9], &value);
  EXPECT_THROW(record[10], std::out_of_range);
  EXPECT_THROW(record[-1], std::out_of_range);
  record[9] = nullptr;
}

} // namespace
