// A bounded binary min-heap of hypothesis pointers on their `score`: the
// decoder's access to the weakest hypothesis of a step. Children of
// position i are 2i + 1 and 2i + 2; every move writes the hypothesis's new
// position into its `heapIndex`, so a hypothesis found through the hash set
// can be replaced where it stands.
//
// The decoder performs pushes and replacements itself with the two sifting
// operations; the queue never owns the hypotheses.
#ifndef KYT_HMM_HMM_PQUEUE_H
#define KYT_HMM_HMM_PQUEUE_H

#include <cstddef>
#include <utility>
#include <vector>

namespace qd {
namespace kyt {
namespace util {

template <class T>
class PQueue {
 public:
  // The array grows with the pushes up to the capacity, so a short token
  // does not pay for the largest step a long one could need.
  explicit PQueue(size_t capacity) : capacity_(capacity) {}

  bool full() const { return full_; }
  size_t count() const { return count_; }
  size_t capacity() const { return capacity_; }
  T* at(size_t position) const { return items_[position]; }
  T* minimum() const { return items_[0]; }

  // Empty again, ready for the next step; the array is reused.
  void reset() {
    count_ = 0;
    full_ = false;
  }

  // Only while not full.
  void push(T* item) {
    place(count_, item);
    ++count_;
    percUp(count_ - 1);
    full_ = count_ == capacity_;
  }

  void replaceMinimum(T* item) {
    place(0, item);
    percDown(0);
  }

  // A hypothesis scoring higher takes the place of the one at `position`.
  void replaceAt(size_t position, T* item) {
    place(position, item);
    percDown(percUp(position));
  }

  // Moves position i up while its parent scores more; returns where it ends.
  size_t percUp(size_t i) {
    while (i > 0) {
      const size_t parent = (i - 1) / 2;
      if (!(items_[parent]->score > items_[i]->score)) break;
      exchange(parent, i);
      i = parent;
    }
    return i;
  }

  // Moves position i down while it scores more than its lower child.
  void percDown(size_t i) {
    for (;;) {
      const size_t left = 2 * i + 1;
      if (left >= count_) return;
      size_t child = left;
      if (left + 1 < count_ && items_[left + 1]->score < items_[left]->score) child = left + 1;
      if (!(items_[i]->score > items_[child]->score)) return;
      exchange(i, child);
      i = child;
    }
  }

 private:
  void place(size_t position, T* item) {
    if (position == items_.size())
      items_.push_back(item);
    else
      items_[position] = item;
    item->heapIndex = position;
  }
  void exchange(size_t a, size_t b) {
    std::swap(items_[a], items_[b]);
    items_[a]->heapIndex = a;
    items_[b]->heapIndex = b;
  }

  bool full_ = false;
  std::vector<T*> items_;
  size_t count_ = 0;
  size_t capacity_;
};

} // namespace util
} // namespace kyt
} // namespace qd

#endif
