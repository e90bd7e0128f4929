/*
 * Lets an object live on the ordinary heap or in memory from a caller's allocator, with the same
 * delete expression for both. Each operator new stores a hidden word in front of the object, the
 * allocator's address or null for the heap, and operator delete reads it to decide where the block
 * goes back. An allocator must therefore outlive the objects made from it. LinearAllocator hands
 * out a caller's buffer piece by piece and turns to the heap when the room runs out.
 */
#include "unicode_lib_placeable.h"

#include <cstdint>
#include <new>

namespace {

// The hidden word sits directly in front of the object.
constexpr std::size_t kHeader = sizeof(UnicodeLibAllocator*);

UnicodeLibAllocator** header_of(void* object) {
  return reinterpret_cast<UnicodeLibAllocator**>(static_cast<char*>(object) - kHeader);
}

void release(void* block, UnicodeLibAllocator* allocator) {
  if (allocator != nullptr)
    allocator->Free(block);
  else
    delete[] static_cast<char*>(block);
}

} // namespace

UnicodeLibAllocator::~UnicodeLibAllocator() = default;

UnicodeLibPlaceable::~UnicodeLibPlaceable() = default;

void* UnicodeLibPlaceable::operator new(std::size_t size) {
  char* block = new char[size + kHeader];
  *reinterpret_cast<UnicodeLibAllocator**>(block) = nullptr;
  return block + kHeader;
}

void* UnicodeLibPlaceable::operator new(std::size_t size, UnicodeLibAllocator& allocator) {
  char* block = static_cast<char*>(allocator.Allocate(size + kHeader));
  *reinterpret_cast<UnicodeLibAllocator**>(block) = &allocator;
  return block + kHeader;
}

// The header lies outside the object, so it is still readable after the destructor has run.
void UnicodeLibPlaceable::operator delete(void* object) {
  if (object == nullptr) return;
  UnicodeLibAllocator** header = header_of(object);
  release(header, *header);
}

// The language calls this form when a constructor throws after the matching operator new.
void UnicodeLibPlaceable::operator delete(void* object, UnicodeLibAllocator& allocator) {
  if (object != nullptr) release(header_of(object), &allocator);
}

// ---------------------------------------------------------------------------

namespace {

// Adding 7 and clearing three bits: 13 becomes 20, then 16, while 16 stays 16.
constexpr std::uintptr_t round_up8(std::uintptr_t v) { return (v + 7) & ~std::uintptr_t(7); }

} // namespace

// Alignment skips up to 7 bytes, so in a tiny buffer current_ can start beyond end_, a case
// Allocate tests for.
LinearAllocator::LinearAllocator(void* buffer, unsigned long length, const char*, int)
    : start_(static_cast<char*>(buffer)),
      current_(start_ + (round_up8(reinterpret_cast<std::uintptr_t>(buffer)) -
                         reinterpret_cast<std::uintptr_t>(buffer))),
      end_(start_ + length) {}

void* LinearAllocator::Allocate(unsigned long size) {
  // Without this check size + 7 could wrap round to a tiny block.
  if (size > static_cast<unsigned long>(-1) - 7) throw std::bad_alloc();
  unsigned long rounded = (size + 7) & ~7UL;
  // Compare remaining room rather than forming a pointer past the end.
  if (current_ > end_ || rounded > static_cast<unsigned long>(end_ - current_))
    return new char[rounded];
  void* block = current_;
  current_ += rounded;
  return block;
}

void LinearAllocator::Free(void* block) {
  char* p = static_cast<char*>(block);
  // The address alone tells buffer blocks from heap blocks; buffer room is not reused after a
  // Free.
  if (p == nullptr || (p >= start_ && p < end_)) return;
  delete[] p;
}

LinearAllocator::~LinearAllocator() = default;

void LinearAllocator::GenerateReport(CharSink&) {}
