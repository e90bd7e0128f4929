// Objects handed out one after another from regions of default-constructed
// objects. Objects are never returned one by one; the pool frees them all
// when it goes away.
#ifndef QD_POOL_H
#define QD_POOL_H

#include <memory>

template <typename T>
class QD_Pool {
 public:
  QD_Pool(int first_size, int later_size)
      : later_size_(later_size > 0 ? later_size : 1), first_(MakeRegion(first_size)) {
    current_ = first_.get();
  }
  ~QD_Pool() { DeleteExtraRegions(); }
  QD_Pool(const QD_Pool&) = delete;
  QD_Pool& operator=(const QD_Pool&) = delete;

  T* Alloc() {
    if (current_->next_free == current_->end) NewRegion();
    return current_->next_free++;
  }

  // Links a fresh region of the later size behind the current one.
  void NewRegion() {
    current_->next = MakeRegion(later_size_);
    current_ = current_->next.get();
  }

  // Destroys every region after the first.
  void DeleteExtraRegions() {
    // Unlinked one at a time so that a long list does not recurse.
    std::unique_ptr<Region> rest = std::move(first_->next);
    while (rest) rest = std::move(rest->next);
    current_ = first_.get();
  }

 private:
  struct Region {
    std::unique_ptr<T[]> objects;
    T* end;
    T* next_free;
    std::unique_ptr<Region> next;
  };

  static std::unique_ptr<Region> MakeRegion(int size) {
    if (size < 1) size = 1;
    auto region = std::make_unique<Region>();
    region->objects.reset(new T[size]());
    region->next_free = region->objects.get();
    region->end = region->objects.get() + size;
    return region;
  }

  Region* current_;
  int later_size_;
  std::unique_ptr<Region> first_;
};

#endif
