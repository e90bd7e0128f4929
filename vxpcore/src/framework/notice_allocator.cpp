// The two notice allocators: one heap block per request, or 64-byte
// granules bumped out of one fixed block.
#include "qd_notice_allocator.h"

#include <cstring>
#include <limits>

QD_NoticeAllocator::~QD_NoticeAllocator() {}

void* QD_OpnewNoticeAllocator::allocate(size_t size) {
  const size_t unit = sizeof(std::max_align_t);
  if (size > std::numeric_limits<size_t>::max() - unit) throw QD_bad_alloc();
  size_t units = size / unit + 1; // never a zero-sized block
  blocks_.push_back(std::make_unique<std::max_align_t[]>(units));
  return blocks_.back().get();
}

void QD_OpnewNoticeAllocator::reset() { blocks_.clear(); }

QD_OpnewNoticeAllocator::~QD_OpnewNoticeAllocator() {}

// Lives in the first bytes of the fixed block.
struct QD_SegmentNoticeAllocator::Header {
  uint64_t capacity;
  uint64_t offset;
  uint64_t granule;
  uint64_t start;
  void* block;
};

QD_SegmentNoticeAllocator::QD_SegmentNoticeAllocator(void* block, uint64_t capacity)
    : header_(static_cast<Header*>(block)) {
  static_assert(sizeof(Header) <= kHeaderSize, "the segment header must fit its reserved room");
  std::memset(block, 0, kHeaderSize);
  header_->capacity = capacity;
  header_->offset = kHeaderSize;
  header_->granule = kGranule;
  header_->start = kHeaderSize;
  header_->block = block;
}

void* QD_SegmentNoticeAllocator::allocate(size_t size) {
  const uint64_t g = header_->granule;
  if (size > header_->capacity) throw QD_bad_alloc(); // also keeps the rounding from wrapping
  uint64_t rounded = (static_cast<uint64_t>(size) + g - 1) / g * g;
  if (rounded > header_->capacity - header_->offset) throw QD_bad_alloc();
  void* p = static_cast<unsigned char*>(header_->block) + header_->offset;
  header_->offset += rounded;
  return p;
}

void QD_SegmentNoticeAllocator::reset() { header_->offset = header_->start; }

uint64_t QD_SegmentNoticeAllocator::Offset() const { return header_->offset; }

QD_SegmentNoticeAllocator::~QD_SegmentNoticeAllocator() {}
