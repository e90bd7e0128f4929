// A pool of objects of one type that analyzers take and give back one by one
// (token records, token text blocks), so that the steady state of analysis
// allocates nothing: given-back objects are handed out again before fresh
// ones, the oldest first, and the pool keeps every region until it goes.
//
// Fresh objects come from regions, arrays of default-constructed objects
// handed out in address order: the first region holds the initial count,
// every further region the region count. A region count of 0 counts as 1;
// a count above INT_MAX (a negative count in the callers' signed terms) is
// refused with std::bad_array_new_length. An object is handed out again
// exactly as it was given back: its user resets it.
#ifndef QD_REUSABLE_POOL_H
#define QD_REUSABLE_POOL_H

#include "qd_wsm_export.h"

#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace qd::wsm::internal {

// One region of a pool: a contiguous array of slots with the cursor at the
// next free one, and the link to the next region. The chain after a region
// is freed with it, one region at a time (no recursion however long it is).
template <class Slot>
struct PoolList {
  PoolList() = default;
  PoolList(const PoolList&) = delete;
  PoolList& operator=(const PoolList&) = delete;
  ~PoolList() { FreeChain(); }

  // n value-initialised slots (zero-filled for plain storage), cursor at the
  // first, no link.
  void Init(std::size_t n) {
    slots = std::make_unique<Slot[]>(n);
    begin = slots.get();
    end = begin + n;
    cursor = begin;
    next.reset();
  }
  // The slot at the cursor; callers test IsFull first.
  Slot* Alloc() { return cursor++; }
  bool IsFull() const { return cursor == end; }
  bool Holds(const Slot* p) const {
    return !std::less<const Slot*>()(p, begin) && std::less<const Slot*>()(p, end);
  }
  void FreeChain() {
    std::unique_ptr<PoolList> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
  }

  std::unique_ptr<Slot[]> slots;
  Slot* begin = nullptr;
  Slot* end = nullptr;
  Slot* cursor = nullptr;
  std::unique_ptr<PoolList> next;
};

// The size of the first region from a caller's count: refused when negative.
inline std::size_t FirstRegionSize(long long count) {
  if (count < 0 || count > INT_MAX) throw std::bad_array_new_length();
  return static_cast<std::size_t>(count);
}

// The size of every further region: as the first, and at least 1.
inline int LaterRegionSize(long long count) {
  return FirstRegionSize(count) == 0 ? 1 : static_cast<int>(count);
}

// A first-in first-out queue of pointers over a ring that grows and never
// shrinks, so that taking and giving back in turn allocates nothing.
template <class T>
class RecycleQueue {
 public:
  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  void PushBack(T* p) {
    if (size_ == ring_.size()) Grow();
    ring_[(head_ + size_) % ring_.size()] = p;
    ++size_;
  }
  T* PopFront() {
    T* p = ring_[head_];
    head_ = (head_ + 1) % ring_.size();
    --size_;
    return p;
  }
  // Keeps the entries for which keep(p) is true, in order.
  template <class Keep>
  void Filter(Keep keep) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      T* p = ring_[(head_ + i) % ring_.size()];
      if (keep(p)) ring_[(head_ + kept++) % ring_.size()] = p;
    }
    size_ = kept;
  }

 private:
  void Grow() {
    std::vector<T*> bigger(ring_.empty() ? 16 : 2 * ring_.size());
    for (std::size_t i = 0; i < size_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(bigger);
    head_ = 0;
  }

  std::vector<T*> ring_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

} // namespace qd::wsm::internal

template <class T>
class QD_WSM_EXPORT QD_Reusable_Pool {
 public:
  using PoolList = qd::wsm::internal::PoolList<T>;

  QD_Reusable_Pool(unsigned initialCount, unsigned regionCount);
  ~QD_Reusable_Pool();
  QD_Reusable_Pool(const QD_Reusable_Pool&) = delete;
  QD_Reusable_Pool& operator=(const QD_Reusable_Pool&) = delete;

  // The oldest given-back object, else the next fresh slot (a new region
  // first when the current one is full).
  T* _Alloc();
  // Queues the object to be handed out again; it is not touched. Null is
  // ignored.
  void _Recycle(const T* object);
  // Links a new region of region-count objects after the current one and
  // makes it current.
  void NewRegion();
  // Frees every region after the first; given-back objects of those regions
  // are forgotten with them.
  void DeleteExtraRegions();
  // Regions linked so far (the first included).
  std::size_t RegionCount() const {
    std::size_t n = 1;
    for (const PoolList* r = first_.next.get(); r != nullptr; r = r->next.get()) ++n;
    return n;
  }

 private:
  PoolList* current_;
  PoolList first_;
  int regionCount_;
  qd::wsm::internal::RecycleQueue<T> free_;
};

// The members are defined out of the class body (not inline), so that the
// instantiations the library declares `extern template` are the library's
// exported copies.

template <class T>
QD_Reusable_Pool<T>::QD_Reusable_Pool(unsigned initialCount, unsigned regionCount)
    : current_(&first_), regionCount_(qd::wsm::internal::LaterRegionSize(regionCount)) {
  first_.Init(qd::wsm::internal::FirstRegionSize(initialCount));
}

template <class T>
QD_Reusable_Pool<T>::~QD_Reusable_Pool() = default;

template <class T>
T* QD_Reusable_Pool<T>::_Alloc() {
  if (!free_.Empty()) return free_.PopFront();
  if (current_->IsFull()) NewRegion();
  return current_->Alloc();
}

template <class T>
void QD_Reusable_Pool<T>::_Recycle(const T* object) {
  if (object != nullptr) free_.PushBack(const_cast<T*>(object));
}

template <class T>
void QD_Reusable_Pool<T>::NewRegion() {
  // Built whole before it is linked: a failed allocation leaves the pool as
  // it was.
  auto region = std::make_unique<PoolList>();
  region->Init(static_cast<std::size_t>(regionCount_));
  region->next = std::move(current_->next);
  current_->next = std::move(region);
  current_ = current_->next.get();
}

template <class T>
void QD_Reusable_Pool<T>::DeleteExtraRegions() {
  free_.Filter([this](const T* p) { return first_.Holds(p); });
  first_.FreeChain();
  current_ = &first_;
}

#endif
