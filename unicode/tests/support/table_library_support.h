// Shared by the unicode tests that read the generated table libraries: the
// load directory pointed at them for a test's length, and a plain allocator
// for the encoders and decoders made over them.
#ifndef QD_UNICODE_TESTS_SUPPORT_TABLE_LIBRARY_SUPPORT_H
#define QD_UNICODE_TESTS_SUPPORT_TABLE_LIBRARY_SUPPORT_H

#include <new>

#include "unicode_lib_placeable.h"
#include "unicode_lib_loader.h"

namespace table_test {

// The load directory while the object lives; the one before comes back after.
class LoadDirectory {
 public:
  explicit LoadDirectory(const char* directory) {
    UnicodeLibLoader::GetLoadDirectory(previous_, sizeof previous_);
    UnicodeLibLoader::SetLoadDirectory(directory);
  }
  ~LoadDirectory() { UnicodeLibLoader::SetLoadDirectory(previous_); }
  LoadDirectory(const LoadDirectory&) = delete;
  LoadDirectory& operator=(const LoadDirectory&) = delete;

 private:
  char previous_[UnicodeLibLoader::kPathSize];
};

// Blocks straight from the global heap.
class LibraryAllocator : public UnicodeLibAllocator {
 public:
  void* Allocate(unsigned long size) override { return ::operator new(size); }
  void Free(void* block) override { ::operator delete(block); }
};

} // namespace table_test

#endif
