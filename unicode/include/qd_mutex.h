// A plain (non-recursive) mutex of the Unicode library.
#ifndef QD_UNICODE_MUTEX_H
#define QD_UNICODE_MUTEX_H

#include <pthread.h>

#include "qd_unicode_export.h"

class QD_UNICODE_EXPORT qd_mutex {
 public:
  qd_mutex();
  ~qd_mutex();
  qd_mutex(const qd_mutex&) = delete;
  qd_mutex& operator=(const qd_mutex&) = delete;

  // Return the operating system's result code.
  int lock();
  int unlock();

 private:
  pthread_mutex_t* mutex_;
};

#endif
