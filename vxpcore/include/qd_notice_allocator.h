// Memory of notices and their payloads: either one heap block per request,
// released together, or a bump allocator over one fixed block whose size
// bounds a context's memory.
#ifndef QD_NOTICE_ALLOCATOR_H
#define QD_NOTICE_ALLOCATOR_H

#include "qd_vxpcore_export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Thrown when a context's fixed memory is exhausted, or when a payload would
// outgrow the 32-bit sizes of its layout. Derived from nothing on purpose:
// handlers of standard exceptions must not swallow it.
class QD_VXPCORE_EXPORT QD_bad_alloc {
 public:
  const char* what() const { return "QD_bad_alloc"; }
};

class QD_VXPCORE_EXPORT QD_NoticeAllocator {
 public:
  virtual void* allocate(size_t size) = 0;
  // Releases everything allocated so far.
  virtual void reset() = 0;
  virtual ~QD_NoticeAllocator();
};

class QD_VXPCORE_EXPORT QD_OpnewNoticeAllocator : public QD_NoticeAllocator {
 public:
  void* allocate(size_t size) override;
  void reset() override;
  ~QD_OpnewNoticeAllocator() override;
  // Blocks currently held.
  size_t BlockCount() const { return blocks_.size(); }

 private:
  std::vector<std::unique_ptr<std::max_align_t[]>> blocks_;
};

// Carves 64-byte granules out of a block whose first 128 bytes are the
// allocator's header (capacity, offset, granule, start, block address).
class QD_VXPCORE_EXPORT QD_SegmentNoticeAllocator : public QD_NoticeAllocator {
 public:
  enum : uint64_t { kHeaderSize = 128, kGranule = 64 };
  // The block must hold at least kHeaderSize bytes and stay alive while the
  // allocator is used; the allocator writes its header into it.
  QD_SegmentNoticeAllocator(void* block, uint64_t capacity);
  void* allocate(size_t size) override;
  void reset() override;
  ~QD_SegmentNoticeAllocator() override;
  uint64_t Offset() const;

 private:
  struct Header;
  Header* header_;
};

#endif
