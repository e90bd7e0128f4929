// The text waiting for segmentation: 1024 units inline, then a heap array
// growing by the golden ratio; emptying returns to the inline storage.
#ifndef QD_WSM_ZH_HOLDING_PEN_H
#define QD_WSM_ZH_HOLDING_PEN_H

#include <algorithm>
#include <memory>

namespace qd::wsm::internal {

class ZhHoldingPen {
 public:
  static constexpr unsigned kInline = 1024;

  ZhHoldingPen() = default;
  ZhHoldingPen(const ZhHoldingPen&) = delete;
  ZhHoldingPen& operator=(const ZhHoldingPen&) = delete;

  void Append(unsigned short unit) {
    if (count_ == capacity_) Grow();
    data_[count_++] = unit;
  }
  const unsigned short* Data() const { return data_; }
  unsigned Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  void Clear() {
    heap_.reset();
    data_ = inline_;
    count_ = 0;
    capacity_ = kInline;
  }

 private:
  void Grow() {
    const unsigned bigger = static_cast<unsigned>(capacity_ * 1.61803398875);
    auto storage = std::make_unique<unsigned short[]>(bigger);
    std::copy(data_, data_ + count_, storage.get());
    heap_ = std::move(storage);
    data_ = heap_.get();
    capacity_ = bigger;
  }

  unsigned short inline_[kInline];
  std::unique_ptr<unsigned short[]> heap_;
  unsigned short* data_ = inline_;
  unsigned count_ = 0;
  unsigned capacity_ = kInline;
};

} // namespace qd::wsm::internal

#endif
