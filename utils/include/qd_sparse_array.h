// An unsorted array of {key, value} entries searched linearly: the child
// lists of character tries, where most nodes have only a few children.
#ifndef QD_SPARSE_ARRAY_H
#define QD_SPARSE_ARRAY_H

#include <cstdint>
#include <memory>

template <typename T>
class QD_SparseArray {
 public:
  struct Entry {
    uint32_t key;
    T value;
  };

  // A step of 0 means 32. An initial size of -1 allocates 32 entries at
  // once, 0 allocates nothing until the first insertion.
  QD_SparseArray(int initial_size, uint32_t step) : step_(step ? step : 32) {
    capacity_ = initial_size < 0 ? 32u : static_cast<uint32_t>(initial_size);
    if (capacity_) entries_.reset(new Entry[capacity_]());
  }
  virtual ~QD_SparseArray() = default;
  QD_SparseArray(const QD_SparseArray&) = delete;
  QD_SparseArray& operator=(const QD_SparseArray&) = delete;

  uint32_t Size() const { return capacity_; }
  uint32_t Count() const { return count_; }

  // The stored value, or the default (null) value; never inserts.
  const T& operator[](uint32_t key) const {
    int64_t i = find_in_data_array(key, false);
    return i < 0 ? default_ : entries_[i].value;
  }

  // The key's value, appended as {key, null} when absent. A full array is
  // grown first, even when the key is present.
  T& operator[](uint32_t key) {
    if (count_ == capacity_) grow_data_array();
    int64_t i = find_in_data_array(key, false);
    if (i >= 0) return entries_[i].value;
    entries_[count_] = Entry{key, T()};
    return entries_[count_++].value;
  }

  // Index of the key's entry or -1. With sorted set the search stops at the
  // first greater key.
  int64_t find_in_data_array(uint32_t key, bool sorted) const {
    for (uint32_t i = 0; i < count_; ++i) {
      if (entries_[i].key == key) return i;
      if (sorted && entries_[i].key > key) break;
    }
    return -1;
  }

  void grow_data_array() {
    uint32_t capacity = capacity_ + step_;
    std::unique_ptr<Entry[]> grown(new Entry[capacity]());
    for (uint32_t i = 0; i < count_; ++i) grown[i] = entries_[i];
    entries_ = std::move(grown);
    capacity_ = capacity;
  }

 private:
  std::unique_ptr<Entry[]> entries_;
  uint32_t capacity_ = 0;
  uint32_t step_;
  uint32_t count_ = 0;
  T default_ = T();
};

#endif
