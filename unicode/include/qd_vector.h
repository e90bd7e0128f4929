// The growable pointer list of the encoding registry and the variations:
// {capacity, count, data}, created with room for 10 and grown by the
// library's factor 1.6180339 (at least one more slot) when full.
#ifndef QD_UNICODE_VECTOR_H
#define QD_UNICODE_VECTOR_H

#include <cstring>

template <class T>
class qd_vector {
 public:
  static const unsigned long kInitialCapacity = 10;

  qd_vector() : capacity_(kInitialCapacity), count_(0), data_(new T[kInitialCapacity]) {}
  ~qd_vector() { delete[] data_; }
  qd_vector(const qd_vector&) = delete;
  qd_vector& operator=(const qd_vector&) = delete;

  void push_back(const T& value) {
    if (count_ + 1 > capacity_) {
      unsigned long grown = static_cast<unsigned long>(static_cast<double>(capacity_) * 1.6180339);
      unsigned long capacity = grown > count_ + 1 ? grown : count_ + 1;
      T* data = new T[capacity];
      std::memcpy(data, data_, count_ * sizeof(T));
      delete[] data_;
      data_ = data;
      capacity_ = capacity;
    }
    data_[count_++] = value;
  }

  unsigned long size() const { return count_; }
  unsigned long capacity() const { return capacity_; }
  T& operator[](unsigned long i) { return data_[i]; }
  const T& operator[](unsigned long i) const { return data_[i]; }
  T* begin() { return data_; }
  T* end() { return data_ + count_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + count_; }

 private:
  unsigned long capacity_;
  unsigned long count_;
  T* data_;
};

#endif
