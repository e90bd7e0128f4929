// Portable threading wrappers: a plain mutex with its scoped lock, a
// per-thread record of pointer slots, and a thread base class with two ways
// of running threads. This build maps them on POSIX threads.
#ifndef QD_THREAD_H
#define QD_THREAD_H

#include "qd_utils_export.h"

#include <pthread.h>

#include <vector>

namespace QD_UTIL {

// A plain, non-recursive mutex: a thread must never lock a mutex it already
// holds, nor unlock one it does not hold.
class QD_UTILS_EXPORT Mutex {
 public:
  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  void Lock();
  void Unlock();

 private:
  pthread_mutex_t mutex_;
};

// Holds the mutex for the lifetime of the object.
class WithMutex {
 public:
  explicit WithMutex(Mutex& mutex) : mutex_(mutex) { mutex_.Lock(); }
  ~WithMutex() { mutex_.Unlock(); }
  WithMutex(const WithMutex&) = delete;
  WithMutex& operator=(const WithMutex&) = delete;

 private:
  Mutex& mutex_;
};

// One record per thread with ten pointer slots for callers; the utilities
// never touch the slots. The record is created (all slots null) on the first
// GetThisThread in a thread and freed when that thread ends.
class QD_UTILS_EXPORT PerThread {
 public:
  enum { kSlotCount = 10 };

  static PerThread& GetThisThread();

  // Slot i, 0 to 9; any other index throws std::out_of_range.
  void*& operator[](int i);

 private:
  PerThread() = default;
  PerThread(const PerThread&) = delete;
  PerThread& operator=(const PerThread&) = delete;

  void* slots_[kSlotCount] = {};
};

// Base of the caller's threads: subclasses put the thread's work in Run.
class QD_UTILS_EXPORT Thread {
 public:
  virtual ~Thread();
  virtual void Run() = 0;

  // Starts a detached thread that runs the object and then deletes it;
  // returns at once.
  static void RunNoWaitAndDelete(Thread* thread);
};

// Runs a set of threads side by side and waits for all of them.
class QD_UTILS_EXPORT ThreadSetRunner {
 public:
  // Starts one thread per element in order, then joins them in the same
  // order. The Thread objects stay the caller's.
  void Run(const std::vector<Thread*>& threads);
};

} // namespace QD_UTIL

#endif
