#include "analysis/framework/allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so that tests in other threads (none today) cannot disturb a
// count.
thread_local std::size_t allocations = 0;
// The allocation count at which one allocation fails; 0 for none.
thread_local std::size_t failAt = 0;

void* Allocate(std::size_t size) {
  ++allocations;
  if (failAt != 0 && allocations == failAt) {
    failAt = 0;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace qdwsmtest {

AllocationCounter::AllocationCounter() : start_(allocations) {}

std::size_t AllocationCounter::Count() const { return allocations - start_; }

void AllocationCounter::Restart() { start_ = allocations; }

AllocationFailure::AllocationFailure(std::size_t skip) { failAt = allocations + skip + 1; }

AllocationFailure::~AllocationFailure() { failAt = 0; }

} // namespace qdwsmtest
