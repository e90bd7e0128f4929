// Growable vectors of fixed-width elements whose storage is directly a
// vector payload: the finished block becomes a notice's data without a copy.
// Blocks come from a notice allocator and are never freed one by one; a
// growth leaves the old block to the allocator.
#ifndef QD_PAYLOAD_VECTORS_H
#define QD_PAYLOAD_VECTORS_H

#include "qd_notice_allocator.h"
#include "qd_vxpcore_export.h"

#include <cstdint>
#include <memory>

class QD_Blackboard;

// What both vectors share; `unit` is the byte size of one element unit
// (4 or 8) and `header` the room before the first element (16 or 64).
class QD_VXPCORE_EXPORT QD_PayloadVectorBase {
 public:
  ~QD_PayloadVectorBase();
  QD_PayloadVectorBase(const QD_PayloadVectorBase&) = delete;
  QD_PayloadVectorBase& operator=(const QD_PayloadVectorBase&) = delete;

  uint64_t Count() const { return count_; }
  uint64_t Capacity() const { return capacity_; }
  uint64_t Width() const { return width_; }
  uint64_t BlockLength() const { return block_length_; }
  // The first unit of element i (no bound check; i below Count()).
  unsigned char* ElementPtr(uint64_t i) const { return elements_ + i * width_ * unit_; }
  // Writes the header and hands the block over; the vector is finished.
  void* GetBuffer();
  uint64_t GetBufferSize() const { return block_length_; }

 protected:
  QD_PayloadVectorBase(unsigned unit, unsigned header, QD_NoticeAllocator* allocator,
                       uint64_t width);
  // Resumes a finished payload of `payload_size` bytes (0: unknown).
  QD_PayloadVectorBase(unsigned unit, unsigned header, QD_NoticeAllocator* allocator,
                       const void* payload, uint64_t payload_size);
  void Append(const void* units, uint64_t n);

  std::unique_ptr<QD_NoticeAllocator> own_allocator_;

 private:
  void Grow();

  unsigned unit_;
  unsigned header_;
  unsigned char* block_ = nullptr;
  unsigned char* elements_ = nullptr;
  uint64_t width_ = 0;
  uint64_t block_length_ = 0;
  uint64_t capacity_ = 0;
  uint64_t count_ = 0;
  QD_NoticeAllocator* allocator_;
};

class QD_VXPCORE_EXPORT QD_IntegerVector : public QD_PayloadVectorBase {
 public:
  QD_IntegerVector(QD_Blackboard& blackboard, uint64_t width);
  explicit QD_IntegerVector(uint64_t width);
  QD_IntegerVector(QD_Blackboard& blackboard, const void* payload, uint64_t payload_size = 0);
  explicit QD_IntegerVector(const void* payload, uint64_t payload_size = 0);

  // Each returns 1, or -51 (nothing added) when the vector's width differs.
  int Add(uint32_t a);
  int Add(uint32_t a, uint32_t b);
  int Add(uint32_t a, uint32_t b, uint32_t c);
  int Add(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f);
  uint32_t* GetItemPtr(uint64_t i) const { return reinterpret_cast<uint32_t*>(ElementPtr(i)); }
};

class QD_VXPCORE_EXPORT QD_DoubleVector : public QD_PayloadVectorBase {
 public:
  QD_DoubleVector(QD_Blackboard& blackboard, uint64_t width);
  explicit QD_DoubleVector(uint64_t width);
  QD_DoubleVector(QD_Blackboard& blackboard, const void* payload, uint64_t payload_size = 0);
  explicit QD_DoubleVector(const void* payload, uint64_t payload_size = 0);

  // 1, or -51 (nothing added) when the width is not 1.
  int Add(double a);
};

#endif
