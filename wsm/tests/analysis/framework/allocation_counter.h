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

// While alive, the allocation after `skip` further ones in this thread
// throws std::bad_alloc (once), so that paths for a failed allocation can
// be tested.
class AllocationFailure {
 public:
  explicit AllocationFailure(std::size_t skip);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;
};

} // namespace qdwsmtest

#endif
