// Counts the heap allocations made through operator new while a counter is
// alive: the test program replaces the global operator new with one that
// counts, so that "allocates nothing" can be checked, not assumed.
#ifndef QD_WSM_TEST_ALLOCATION_COUNTER_H
#define QD_WSM_TEST_ALLOCATION_COUNTER_H

#include <cstddef>

namespace qdwsmtest {

class AllocationCounter {
 public:
  AllocationCounter();
  // Allocations since construction (or the last Restart), in this thread.
  std::size_t Count() const;
  void Restart();

 private:
  std::size_t start_;
};

} // namespace qdwsmtest

#endif
