/*
 * Provides the memory behind zone pointers: blocks are handed out in sequence from one buffer and
 * named by their offset. Offsets stay valid when the buffer is replaced by a larger one, while raw
 * addresses into it do not.
 */
#include "qd_zone.h"

#include <cstdlib>
#include <cstring>

const QD_ZonePtr QD_ZonePtr::NullPtr;

QD_ZoneBase::~QD_ZoneBase() = default;

unsigned QD_ZoneBase::GetLength() const { return length_; }

QD_ZonePtr QD_ZoneBase::InflateZonePtr(unsigned offset) const { return QD_ZonePtr(this, offset); }

QD_UnmutableZone::~QD_UnmutableZone() = default;

QD_MutableZone::QD_MutableZone(unsigned initial_capacity, unsigned grow_step)
    : QD_ZoneBase(nullptr, 0), grow_step_(grow_step) {
  if (initial_capacity != 0) {
    data_ = static_cast<unsigned char*>(std::calloc(initial_capacity, 1));
    if (!data_) throw AllocFailedException();
    length_ = initial_capacity;
  }
}

QD_MutableZone::~QD_MutableZone() { std::free(data_); }

// Rounds up to whole 4-byte words, so a request for 5 bytes takes 8 and block offsets stay
// multiples of 4. The upper limit keeps the rounding from wrapping.
QD_ZonePtr QD_MutableZone::AllocBlock(unsigned size) {
  if (size == 0 || size > 0xFFFFFFFFu - 3) throw AllocFailedException();
  size = (size + 3u) & ~3u;
  if (length_ - used_ < size) Grow(size);
  QD_ZonePtr block(this, used_);
  used_ += size;
  return block;
}

void QD_MutableZone::Grow(unsigned size) {
  if (grow_step_ == 0) throw AllocFailedException();
  // Adding at least size to the full capacity guarantees that the pending block fits, even when it
  // is larger than the usual step.
  unsigned step = grow_step_ > size ? grow_step_ : size;
  if (step > 0xFFFFFFFBu - length_) throw AllocFailedException(); // keep offsets 32-bit
  unsigned capacity = length_ + step;
  // A fresh buffer (not realloc) so that the bytes beyond the used ones
  // start as zeros, as the first buffer's do.
  auto* grown = static_cast<unsigned char*>(std::calloc(capacity, 1));
  if (!grown) throw AllocFailedException();
  if (used_) std::memcpy(grown, data_, used_);
  std::free(data_);
  data_ = grown;
  length_ = capacity;
}

bool QD_MutableZone::DumpToFile(std::FILE* file) const {
  return used_ == 0 || std::fwrite(data_, 1, used_, file) == used_;
}
