// A list whose first entries live in a fixed buffer inside it (on the
// caller's stack) and that moves to the heap only when a text needs more:
// a name's collation takes no allocation.
#ifndef QD_UNICODE_COLLATION_STACK_LIST_H
#define QD_UNICODE_COLLATION_STACK_LIST_H

#include <algorithm>
#include <cstddef>
#include <memory>

namespace qd::unicode::internal::collation_data {

template <class T, std::size_t N>
class StackList {
 public:
  StackList() = default;
  StackList(const StackList&) = delete;
  StackList& operator=(const StackList&) = delete;

  void push_back(T value) {
    if (size_ == capacity_) grow();
    data_[size_++] = value;
  }
  void clear() { size_ = 0; }
  void resize(std::size_t size) {
    while (size_ < size) push_back(T());
    size_ = size;
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T operator[](std::size_t i) const { return data_[i]; }
  T& operator[](std::size_t i) { return data_[i]; }
  T* data() { return data_; }
  const T* data() const { return data_; }

 private:
  void grow() {
    const std::size_t capacity = capacity_ * 2;
    std::unique_ptr<T[]> heap(new T[capacity]);
    std::copy(data_, data_ + size_, heap.get());
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
  }

  T fixed_[N];
  std::unique_ptr<T[]> heap_;
  T* data_ = fixed_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

} // namespace qd::unicode::internal::collation_data

#endif
