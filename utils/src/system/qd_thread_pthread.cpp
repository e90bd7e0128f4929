// QD_UTIL threading on POSIX threads.
#include "qd_thread.h"

#include <stdexcept>

namespace QD_UTIL {

// ---- Mutex ---------------------------------------------------------------

Mutex::Mutex() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_NORMAL);
  pthread_mutex_init(&mutex_, &attr);
  pthread_mutexattr_destroy(&attr);
}

Mutex::~Mutex() { pthread_mutex_destroy(&mutex_); }

void Mutex::Lock() { pthread_mutex_lock(&mutex_); }

void Mutex::Unlock() { pthread_mutex_unlock(&mutex_); }

// ---- PerThread -----------------------------------------------------------

namespace {

// One key for the whole process, created once on first use; its destructor
// frees a thread's record when the thread ends.
pthread_key_t per_thread_key;
pthread_once_t per_thread_once = PTHREAD_ONCE_INIT;

void FreeRecord(void* record) { delete static_cast<PerThread*>(record); }

void CreateKey() { pthread_key_create(&per_thread_key, FreeRecord); }

} // namespace

PerThread& PerThread::GetThisThread() {
  pthread_once(&per_thread_once, CreateKey);
  auto* record = static_cast<PerThread*>(pthread_getspecific(per_thread_key));
  if (!record) {
    record = new PerThread;
    pthread_setspecific(per_thread_key, record);
  }
  return *record;
}

void*& PerThread::operator[](int i) {
  if (i < 0 || i >= kSlotCount)
    throw std::out_of_range("QD_UTIL::PerThread slot index out of range");
  return slots_[i];
}

// ---- Thread --------------------------------------------------------------

Thread::~Thread() = default;

namespace {

void* RunThread(void* arg) {
  static_cast<Thread*>(arg)->Run();
  return nullptr;
}

void* RunDetachedAndDelete(void* arg) {
  pthread_detach(pthread_self());
  Thread* thread = static_cast<Thread*>(arg);
  thread->Run();
  delete thread;
  return nullptr;
}

} // namespace

void Thread::RunNoWaitAndDelete(Thread* thread) {
  if (!thread) return;
  pthread_t id;
  // The failure is not reported, but the object must not leak.
  if (pthread_create(&id, nullptr, RunDetachedAndDelete, thread) != 0) delete thread;
}

void ThreadSetRunner::Run(const std::vector<Thread*>& threads) {
  std::vector<pthread_t> ids(threads.size());
  std::vector<bool> started(threads.size(), false);
  for (size_t i = 0; i < threads.size(); ++i)
    started[i] = threads[i] && pthread_create(&ids[i], nullptr, RunThread, threads[i]) == 0;
  // An element whose thread could not start still gets its work done, here;
  // joining an id that was never created would be undefined.
  for (size_t i = 0; i < threads.size(); ++i)
    if (threads[i] && !started[i]) threads[i]->Run();
  for (size_t i = 0; i < threads.size(); ++i)
    if (started[i]) pthread_join(ids[i], nullptr);
}

} // namespace QD_UTIL
