// QD_IntegerVector and QD_DoubleVector: elements appended in place behind a
// header area, the room doubled on growth (the old block stays with the
// allocator), the vector header written once when the block is handed over.
#include "qd_payload_vectors.h"

#include "framework/block_size.h"
#include "qd_blackboard.h"
#include "qd_error_string.h"
#include "qd_vxp_notice.h"

#include <cstring>

using qd::vxpcore::internal::PayloadBlockSize;

namespace {
// Counts elements, not units or bytes. A capacity is this number doubled zero or more times, and
// the constructor that takes over a payload relies on that: it works out the room of an existing
// block from the element count alone.
constexpr uint64_t kFirstCapacity = 128;
}

// A unit is one number of unit bytes, and an element is width units. With unit 4 and width 3 an
// element takes 12 bytes, and the first block is sized for 128 * 3 = 384 units behind the header
// area.
QD_PayloadVectorBase::QD_PayloadVectorBase(unsigned unit, unsigned header,
                                           QD_NoticeAllocator* allocator, uint64_t width)
    : unit_(unit), header_(header), width_(width), allocator_(allocator) {
  // Without an outside allocator the vector brings its own, and its blocks then die with the
  // vector.
  if (allocator_ == nullptr) {
    own_allocator_ = std::make_unique<QD_OpnewNoticeAllocator>();
    allocator_ = own_allocator_.get();
  }
  capacity_ = kFirstCapacity;
  block_length_ = PayloadBlockSize(capacity_ * width_, unit_, header_);
  block_ = static_cast<unsigned char*>(allocator_->allocate(block_length_));
  elements_ = block_ + header_;
}

// Continues a finished payload. Its header supplies the count and element size, and new elements
// then go behind the existing ones, in the same memory where the layout allows it.
QD_PayloadVectorBase::QD_PayloadVectorBase(unsigned unit, unsigned header,
                                           QD_NoticeAllocator* allocator, const void* payload,
                                           uint64_t payload_size)
    : unit_(unit), header_(header), allocator_(allocator) {
  if (allocator_ == nullptr) {
    own_allocator_ = std::make_unique<QD_OpnewNoticeAllocator>();
    allocator_ = own_allocator_.get();
  }
  QD_Notice_VectorHeader h;
  std::memcpy(&h, payload, sizeof h);
  // Turns bytes per element back into units: 12 / 4 = 3. An element size below one unit would give
  // 0, so the width is held at 1 or more.
  width_ = h.element_size / unit_;
  if (width_ == 0) width_ = 1;
  count_ = h.count;
  // Repeats the doubling that growth would have done: a count of 300 goes 128, 256, 512.
  capacity_ = kFirstCapacity;
  while (capacity_ < count_) capacity_ *= 2;
  block_length_ = PayloadBlockSize(capacity_ * width_, unit_, header_);
  block_ = static_cast<unsigned char*>(const_cast<void*>(payload));
  elements_ = static_cast<unsigned char*>(h.elements);
  // Appending in place needs the room a vector of this capacity has; a
  // payload laid out otherwise (or smaller) is copied into a block that has it.
  const bool in_place = elements_ == block_ + header_ &&
                        (payload_size == 0 || payload_size >= block_length_) &&
                        h.element_size == width_ * unit_;
  // A payload_size of 0 means the size was not given, and the block is then taken to have the full
  // room. When copying, the payload itself is left as it was.
  if (!in_place) {
    unsigned char* fresh = static_cast<unsigned char*>(allocator_->allocate(block_length_));
    // The header area is just cleared here, because GetBuffer writes the real header at the end.
    std::memset(fresh, 0, header_);
    std::memcpy(fresh + header_, elements_, count_ * width_ * unit_);
    block_ = fresh;
    elements_ = fresh + header_;
  }
}

// Blocks from an outside allocator are left alone. With the private one, a block obtained from
// GetBuffer becomes invalid here.
QD_PayloadVectorBase::~QD_PayloadVectorBase() {
  if (own_allocator_) own_allocator_->reset();
}

// The members change after the allocation and both copies, so an allocation that throws leaves the
// vector as it was. Addresses taken from the elements earlier still point into the old block.
void QD_PayloadVectorBase::Grow() {
  const uint64_t new_capacity = capacity_ * 2;
  const uint64_t new_length = PayloadBlockSize(new_capacity * width_, unit_, header_);
  unsigned char* fresh = static_cast<unsigned char*>(allocator_->allocate(new_length));
  std::memcpy(fresh, block_, header_);
  std::memcpy(fresh + header_, elements_, count_ * width_ * unit_);
  block_ = fresh;
  elements_ = fresh + header_;
  capacity_ = new_capacity;
  block_length_ = new_length;
}

// Here n counts units and must equal the width, which the Add overloads check first, since the
// count rises by one element whatever n is. The room has to be grown before the write. With 5
// elements of width 3 and unit 4, the next one starts at byte 60.
void QD_PayloadVectorBase::Append(const void* units, uint64_t n) {
  if (count_ == capacity_) Grow();
  std::memcpy(elements_ + count_ * width_ * unit_, units, n * unit_);
  ++count_;
}

// Call this once, as the last step: it gives up block_, and the header needs that block to be
// written to. The header stores the absolute address of the elements.
void* QD_PayloadVectorBase::GetBuffer() {
  QD_Notice_VectorHeader h{static_cast<uint32_t>(count_), static_cast<uint32_t>(width_ * unit_),
                           elements_};
  std::memcpy(block_, &h, sizeof h);
  void* block = block_;
  block_ = nullptr;
  return block;
}

// Integers are 4-byte units behind a 16-byte header area.
QD_IntegerVector::QD_IntegerVector(QD_Blackboard& blackboard, uint64_t width)
    : QD_PayloadVectorBase(4, 16, blackboard.GetAllocator(), width) {}
QD_IntegerVector::QD_IntegerVector(uint64_t width) : QD_PayloadVectorBase(4, 16, nullptr, width) {}
QD_IntegerVector::QD_IntegerVector(QD_Blackboard& blackboard, const void* payload,
                                   uint64_t payload_size)
    : QD_PayloadVectorBase(4, 16, blackboard.GetAllocator(), payload, payload_size) {}
QD_IntegerVector::QD_IntegerVector(const void* payload, uint64_t payload_size)
    : QD_PayloadVectorBase(4, 16, nullptr, payload, payload_size) {}

// The overload must match the width fixed at construction. A mismatch adds nothing, and the 1
// returned on success is a status, not a count.
int QD_IntegerVector::Add(uint32_t a) {
  if (Width() != 1) return QD_RESULT_INVALID_ARGUMENT;
  Append(&a, 1);
  return 1;
}

int QD_IntegerVector::Add(uint32_t a, uint32_t b) {
  if (Width() != 2) return QD_RESULT_INVALID_ARGUMENT;
  const uint32_t v[] = {a, b};
  Append(v, 2);
  return 1;
}

int QD_IntegerVector::Add(uint32_t a, uint32_t b, uint32_t c) {
  if (Width() != 3) return QD_RESULT_INVALID_ARGUMENT;
  const uint32_t v[] = {a, b, c};
  Append(v, 3);
  return 1;
}

// The six numbers form a single element, so the count rises by one.
int QD_IntegerVector::Add(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  if (Width() != 6) return QD_RESULT_INVALID_ARGUMENT;
  const uint32_t v[] = {a, b, c, d, e, f};
  Append(v, 6);
  return 1;
}

// Doubles are 8-byte units and start 64 bytes into the block, well past the vector header itself.
QD_DoubleVector::QD_DoubleVector(QD_Blackboard& blackboard, uint64_t width)
    : QD_PayloadVectorBase(8, 64, blackboard.GetAllocator(), width) {}
QD_DoubleVector::QD_DoubleVector(uint64_t width) : QD_PayloadVectorBase(8, 64, nullptr, width) {}
QD_DoubleVector::QD_DoubleVector(QD_Blackboard& blackboard, const void* payload,
                                 uint64_t payload_size)
    : QD_PayloadVectorBase(8, 64, blackboard.GetAllocator(), payload, payload_size) {}
QD_DoubleVector::QD_DoubleVector(const void* payload, uint64_t payload_size)
    : QD_PayloadVectorBase(8, 64, nullptr, payload, payload_size) {}

int QD_DoubleVector::Add(double a) {
  if (Width() != 1) return QD_RESULT_INVALID_ARGUMENT;
  Append(&a, 1);
  return 1;
}
