// A separate-chaining hash set of small elements (pointers), as the
// decoder keeps its hypotheses of one step: constant-time insert, find and
// erase, and an iteration order fixed by bucket number, starting from
// `head`, the first entry of the lowest non-empty bucket.
//
// Each entry is a chain node {cell, next} whose cell holds the element;
// node and cell are taken from the allocator policy separately. The set
// owns its entries, never what an element points to.
#ifndef KYT_HMM_QD_HASH_SET_H
#define KYT_HMM_QD_HASH_SET_H

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace qd {
namespace kyt {
namespace util {

// Plain heap storage for the set's nodes and cells.
struct BaseAlloc {
  static void* Create(size_t size) { return ::operator new(size); }
  static void Destroy(void* pointer, size_t) { ::operator delete(pointer); }
};

template <class Element, class Hash, class Equal, class Alloc = BaseAlloc>
class QD_HashSet {
  struct Entry {
    Element* cell;
    Entry* next;
  };

 public:
  // A position: an entry and its bucket. The end position has no entry.
  class iterator {
   public:
    iterator() = default;
    const Element& operator*() const { return *entry_->cell; }
    const Element* operator->() const { return entry_->cell; }
    iterator& operator++() {
      set_->advance(entry_, bucket_);
      return *this;
    }
    bool operator==(const iterator& other) const { return entry_ == other.entry_; }
    bool operator!=(const iterator& other) const { return entry_ != other.entry_; }

   private:
    friend class QD_HashSet;
    iterator(const QD_HashSet* set, Entry* entry, size_t bucket)
        : set_(set), entry_(entry), bucket_(bucket) {}
    const QD_HashSet* set_ = nullptr;
    Entry* entry_ = nullptr;
    size_t bucket_ = 0;
  };

  QD_HashSet() : QD_HashSet(kInitialBuckets) {}
  ~QD_HashSet() { clear(); }
  QD_HashSet(const QD_HashSet&) = delete;
  QD_HashSet& operator=(const QD_HashSet&) = delete;

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_t bucketCount() const { return buckets_.size(); }

  iterator begin() const { return iterator(this, head_, headBucket_); }
  iterator end() const { return iterator(this, nullptr, 0); }

  // The position of the equal element and false, or the new element's
  // position and true. Growing past three quarters doubles the buckets.
  std::pair<iterator, bool> insert(const Element& element) {
    const size_t bucket = bucketOf(element);
    Entry** link = &buckets_[bucket];
    for (; *link; link = &(*link)->next) {
      if (equal_(*(*link)->cell, element)) return {iterator(this, *link, bucket), false};
    }
    const bool wasEmpty = buckets_[bucket] == nullptr;
    Entry* entry = newEntry(element);
    *link = entry;
    if (wasEmpty && (size_ == 0 || bucket < headBucket_)) {
      head_ = entry;
      headBucket_ = bucket;
    }
    ++size_;
    if (size_ > growThreshold_) {
      resize(buckets_.size() * 2);
      return {find(element), true};
    }
    return {iterator(this, entry, bucket), true};
  }

  iterator find(const Element& element) const {
    const size_t bucket = bucketOf(element);
    for (Entry* e = buckets_[bucket]; e; e = e->next) {
      if (equal_(*e->cell, element)) return iterator(this, e, bucket);
    }
    return end();
  }

  size_t erase(const Element& element) {
    const iterator position = find(element);
    if (position == end()) return 0;
    erase(position);
    return 1;
  }

  void erase(iterator position) {
    Entry* entry = position.entry_;
    if (!entry) return;
    if (entry == head_) advance(head_, headBucket_);
    Entry** link = &buckets_[position.bucket_];
    while (*link != entry) link = &(*link)->next;
    *link = entry->next;
    --size_;
    if (size_ == 0) {
      head_ = nullptr;
      headBucket_ = 0;
    }
    freeEntry(entry);
  }

  // Moves every entry into a table of `count` buckets.
  void resize(size_t count) {
    QD_HashSet bigger(count);
    while (head_) {
      bigger.insert(*head_->cell);
      erase(begin());
    }
    swap(bigger);
  }

  // Exchanges all contents; each set keeps owning its own positions.
  void swap(QD_HashSet& other) {
    std::swap(head_, other.head_);
    std::swap(headBucket_, other.headBucket_);
    buckets_.swap(other.buckets_);
    std::swap(size_, other.size_);
    std::swap(growThreshold_, other.growThreshold_);
  }

  // Frees every entry; the buckets stay.
  void clear() {
    for (Entry*& chain : buckets_) {
      while (chain) {
        Entry* next = chain->next;
        freeEntry(chain);
        chain = next;
      }
    }
    head_ = nullptr;
    headBucket_ = 0;
    size_ = 0;
  }

 private:
  static const size_t kInitialBuckets = 256;

  explicit QD_HashSet(size_t buckets)
      : buckets_(buckets, nullptr), growThreshold_(buckets / 4 * 3) {}

  size_t bucketOf(const Element& element) const { return hash_(element) % buckets_.size(); }

  // The entry after `entry` in iteration order (null at the end).
  void advance(Entry*& entry, size_t& bucket) const {
    if (entry->next) {
      entry = entry->next;
      return;
    }
    for (size_t b = bucket + 1; b < buckets_.size(); ++b) {
      if (buckets_[b]) {
        entry = buckets_[b];
        bucket = b;
        return;
      }
    }
    entry = nullptr;
    bucket = 0;
  }

  static Entry* newEntry(const Element& element) {
    void* cell = Alloc::Create(sizeof(Element));
    void* node = nullptr;
    try {
      node = Alloc::Create(sizeof(Entry));
    } catch (...) {
      Alloc::Destroy(cell, sizeof(Element));
      throw;
    }
    return new (node) Entry{new (cell) Element(element), nullptr};
  }

  static void freeEntry(Entry* entry) {
    entry->cell->~Element();
    Alloc::Destroy(entry->cell, sizeof(Element));
    entry->~Entry();
    Alloc::Destroy(entry, sizeof(Entry));
  }

  Entry* head_ = nullptr;
  size_t headBucket_ = 0;
  std::vector<Entry*> buckets_;
  size_t size_ = 0;
  size_t growThreshold_;
  Hash hash_;
  Equal equal_;
};

} // namespace util
} // namespace kyt
} // namespace qd

#endif
