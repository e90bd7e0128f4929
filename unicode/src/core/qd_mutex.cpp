/*
 * Owns a heap-allocated pthread mutex; lock and unlock return pthread's result code, zero on
 * success.
 */
#include "qd_mutex.h"

#include <new>

qd_mutex::qd_mutex() : mutex_(new pthread_mutex_t) {
  if (pthread_mutex_init(mutex_, nullptr) != 0) {
    // The destructor does not run when the constructor throws, so the memory is freed here.
    delete mutex_;
    throw std::bad_alloc();
  }
}

qd_mutex::~qd_mutex() {
  pthread_mutex_destroy(mutex_);
  delete mutex_;
}

int qd_mutex::lock() { return pthread_mutex_lock(mutex_); }
int qd_mutex::unlock() { return pthread_mutex_unlock(mutex_); }
