// Byte zones addressed by offsets, and the zone pointer that names a 32-bit
// word inside a zone. Pointers hold offsets rather than addresses because a
// mutable zone moves when it grows.
#ifndef QD_ZONE_H
#define QD_ZONE_H

#include "qd_utils_export.h"

#include <cstdint>
#include <cstdio>

class QD_ZonePtr;

class QD_UTILS_EXPORT QD_ZoneBase {
 public:
  virtual ~QD_ZoneBase();
  virtual unsigned GetLength() const;

  unsigned char* GetPhysicalPointer(unsigned offset) const { return data_ + offset; }
  unsigned GetOffsetFromPointer(const void* pointer) const {
    return static_cast<unsigned>(static_cast<const unsigned char*>(pointer) - data_);
  }
  // A pointer to offset; the null pointer for 0xFFFFFFFF.
  QD_ZonePtr InflateZonePtr(unsigned offset) const;

 protected:
  QD_ZoneBase(unsigned char* data, unsigned length) : data_(data), length_(length) {}
  QD_ZoneBase(const QD_ZoneBase&) = delete;
  QD_ZoneBase& operator=(const QD_ZoneBase&) = delete;

  unsigned char* data_;
  unsigned length_; // allocated bytes
};

// A growable heap zone from which blocks are taken one after another.
class QD_UTILS_EXPORT QD_MutableZone : public QD_ZoneBase {
 public:
  class QD_UTILS_EXPORT AllocFailedException {};

  QD_MutableZone(unsigned initial_capacity, unsigned grow_step);
  ~QD_MutableZone() override;

  // The bytes in use.
  unsigned GetLength() const override { return used_; }

  // A block of size bytes rounded up to a multiple of 4, from the end of the
  // used bytes. Throws AllocFailedException for size 0 or when the zone
  // cannot grow.
  virtual QD_ZonePtr AllocBlock(unsigned size);

  // Writes the used bytes; false when they could not all be written.
  bool DumpToFile(std::FILE* file) const;

 protected:
  virtual void Grow(unsigned size);

 private:
  unsigned grow_step_;
  unsigned used_ = 0;
};

// Memory the zone does not own, such as a region of a mapped file.
class QD_UTILS_EXPORT QD_UnmutableZone : public QD_ZoneBase {
 public:
  QD_UnmutableZone(const unsigned char* data, unsigned length)
      : QD_ZoneBase(const_cast<unsigned char*>(data), length) {}
  ~QD_UnmutableZone() override;
};

class QD_UTILS_EXPORT QD_ZonePtr {
 public:
  static const QD_ZonePtr NullPtr;

  QD_ZonePtr() = default;
  // Offset 0xFFFFFFFF gives the null pointer.
  QD_ZonePtr(const QD_ZoneBase* zone, unsigned offset) { SetValues(zone, offset); }

  void SetValues(const QD_ZoneBase* zone, unsigned offset) {
    if (offset == 0xFFFFFFFFu) {
      zone_ = nullptr;
      offset_ = 0;
    } else {
      zone_ = zone;
      offset_ = offset;
    }
  }

  // The 32-bit word at the offset (+ 4i). The word must lie inside the zone
  // and be aligned: blocks of a mutable zone are.
  uint32_t& operator*() const { return *Word(0); }
  uint32_t& operator[](int i) const { return *Word(i); }

  QD_ZonePtr& operator++() {
    offset_ += 4;
    return *this;
  }
  QD_ZonePtr operator++(int) {
    QD_ZonePtr old = *this;
    offset_ += 4;
    return old;
  }
  QD_ZonePtr& operator+=(int words) {
    offset_ += 4u * static_cast<unsigned>(words);
    return *this;
  }

  // The byte address.
  unsigned char* operator&() const { return zone_->GetPhysicalPointer(offset_); }

  bool operator==(const QD_ZonePtr& other) const {
    return zone_ == other.zone_ && offset_ == other.offset_;
  }
  bool operator!=(const QD_ZonePtr& other) const { return !(*this == other); }
  bool operator!() const { return zone_ == nullptr; }

  // The offset, or 0xFFFFFFFF for the null pointer.
  unsigned Deflate() const { return zone_ ? offset_ : 0xFFFFFFFFu; }

  const QD_ZoneBase* Zone() const { return zone_; }

 private:
  uint32_t* Word(int i) const {
    return reinterpret_cast<uint32_t*>(zone_->GetPhysicalPointer(offset_ + 4u * i));
  }

  const QD_ZoneBase* zone_ = nullptr;
  unsigned offset_ = 0;
};

#endif
