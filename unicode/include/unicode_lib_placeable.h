// Placement of library objects in allocators.
//
// Every placeable object carries one hidden pointer-sized word in front of
// it naming the allocator it came from (null: the global array allocator).
// Deleting the object returns the block there, so a caller never needs to
// know where an object was built.
#ifndef QD_UNICODE_UNICODE_LIB_PLACEABLE_H
#define QD_UNICODE_UNICODE_LIB_PLACEABLE_H

#include <cstddef>

#include "qd_unicode_export.h"

class CharSink;

class QD_UNICODE_EXPORT UnicodeLibAllocator {
 public:
  virtual void* Allocate(unsigned long size) = 0;
  virtual void Free(void* block) = 0;
  virtual ~UnicodeLibAllocator();
};

// Bump allocator over a caller's fixed buffer; requests that no longer fit
// are served from the heap. Buffer space is never reused.
class QD_UNICODE_EXPORT LinearAllocator : public UnicodeLibAllocator {
 public:
  // file and line name the creating site; they are not kept.
  LinearAllocator(void* buffer, unsigned long length, const char* file, int line);
  void* Allocate(unsigned long size) override;
  void Free(void* block) override;
  ~LinearAllocator() override;

  void GenerateReport(CharSink& sink);

 private:
  char* start_;
  char* current_;
  char* end_;
};

class QD_UNICODE_EXPORT UnicodeLibPlaceable {
 public:
  virtual ~UnicodeLibPlaceable();

  // Plain form: the block comes from the global array allocator.
  static void* operator new(std::size_t size);
  // Placed form: the block comes from the given allocator.
  static void* operator new(std::size_t size, UnicodeLibAllocator& allocator);
  static void operator delete(void* object);
  // Called only when a placed object's constructor throws.
  static void operator delete(void* object, UnicodeLibAllocator& allocator);
};

#endif
