// Runs one job on many threads that start together, so that first uses of
// shared objects collide as often as they can.
#ifndef QD_UNICODE_TESTS_THREADS_THREAD_STRESS_H
#define QD_UNICODE_TESTS_THREADS_THREAD_STRESS_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace stress {

// Calls job(thread_index) on `threads` threads released at the same moment.
template <class Job>
void run_together(int threads, Job job) {
  std::atomic<int> waiting(threads);
  std::vector<std::thread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&, t] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      job(t);
    });
  }
  for (std::thread& thread : pool) thread.join();
}

// Runs job on `threads` threads; a run that has not ended after the limit
// is a deadlock, reported before the process ends (its threads cannot be
// joined).
template <class Job>
void run_or_report_deadlock(int threads, Job job) {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  std::thread runner([&] {
    stress::run_together(threads, job);
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ended.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  if (!ended.wait_for(lock, std::chrono::seconds(30), [&] { return done; })) {
    std::fprintf(stderr, "deadlock: the threads did not end within 30 s\n");
    std::fflush(stderr);
    std::_Exit(1);
  }
  lock.unlock();
  runner.join();
}

} // namespace stress

#endif
