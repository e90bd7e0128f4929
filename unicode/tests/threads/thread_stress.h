// Runs one job on many threads that start together, so that first uses of
// shared objects collide as often as they can.
#ifndef UNICODE_TESTS_THREADS_THREAD_STRESS_H
#define UNICODE_TESTS_THREADS_THREAD_STRESS_H

#include <atomic>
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

} // namespace stress

#endif
