// One pointer-sized cell per thread, for the tokenizer's position. The
// thread key is created once, on first use; a thread's cell is allocated on
// its first use and freed when the thread ends.
#ifndef QD_UNICODE_RUNTIME_QD_PER_THREAD_H
#define QD_UNICODE_RUNTIME_QD_PER_THREAD_H

class QDUnicodePerThread {
 public:
  // The calling thread's cell (null in a new cell); null only when the
  // cell cannot be allocated.
  static void** get();
};

#endif
