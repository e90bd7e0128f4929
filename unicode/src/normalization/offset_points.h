// The offset points of a normalizer: the first few in place, the rest in
// blocks that never move what they hold. A short text (a name) takes no
// allocation for its points; a long stream has many, and copying them on
// growth would cost more than the rest.
#ifndef QD_UNICODE_NORMALIZATION_OFFSET_POINTS_H
#define QD_UNICODE_NORMALIZATION_OFFSET_POINTS_H

#include <cstddef>
#include <deque>
#include <memory>

template <class Point>
class OffsetPoints {
 public:
  static constexpr std::size_t kInPlace = 8;

  // A normalizer whose caller keeps its own map records none.
  void disable() { disabled_ = true; }

  void push_back(const Point& p) {
    if (disabled_) return;
    if (size_ < kInPlace) {
      in_place_[size_] = p;
    } else {
      if (!more_) more_.reset(new std::deque<Point>());
      more_->push_back(p);
    }
    ++size_;
  }
  void pop_back() {
    if (size_ > kInPlace) more_->pop_back();
    --size_;
  }
  // Only ever shortens.
  void resize(std::size_t size) {
    while (size_ > size) pop_back();
  }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Point& operator[](std::size_t i) const {
    return i < kInPlace ? in_place_[i] : (*more_)[i - kInPlace];
  }
  const Point& back() const { return (*this)[size_ - 1]; }

 private:
  Point in_place_[kInPlace];
  std::unique_ptr<std::deque<Point>> more_;
  std::size_t size_ = 0;
  bool disabled_ = false;
};

#endif
