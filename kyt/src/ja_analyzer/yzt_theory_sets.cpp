// The segmenter's theory sets and their sorts. The merge sort is top-down
// over two arrays whose roles alternate per level, so each level merges
// without copying back; it takes from the right half only when its head is
// strictly cheaper, which keeps equal costs in their earlier order. The
// beam itself is sorted by insertion, which gives the same stable order
// with far less work on a small, nearly sorted set.
#include "ja_analyzer/yzt_theory_sets.h"

#include <utility>

namespace {

uint32_t CostOf(const QD_YZT_SegmentationTheory* t) { return t->GetNormalizedCost(); }

} // namespace

void x_mergeSort(QD_YZT_SegmentationTheory** source, QD_YZT_SegmentationTheory** destination,
                 int first, int last) {
  if (last < first) return;
  if (last - first < 2) {
    if (last == first) {
      destination[first] = source[first];
    } else if (CostOf(source[first]) > CostOf(source[last])) {
      destination[first] = source[last];
      destination[last] = source[first];
    } else {
      destination[first] = source[first];
      destination[last] = source[last];
    }
    return;
  }
  const int middle = first + (last - first) / 2;
  // The halves are sorted into source, then merged into destination.
  x_mergeSort(destination, source, first, middle);
  x_mergeSort(destination, source, middle + 1, last);
  int left = first, right = middle + 1;
  for (int out = first; out <= last; ++out) {
    if (left <= middle && (right > last || CostOf(source[right]) >= CostOf(source[left])))
      destination[out] = source[left++];
    else
      destination[out] = source[right++];
  }
}

void QD_YZT_TheoryManager::DeleteTheory(uint32_t i) {
  if (i >= kCapacity) return;
  slots_[i].reset();
  holes_ = true;
}

void QD_YZT_TheoryManager::Sort() {
  Compact();
  if (!unsorted_ || count_ == 0) return;
  // An insertion sort over the costs read once: the beam is small and mostly
  // in order already (the segmenter sorts it several times per position). A
  // theory moves only past strictly dearer ones, so the order is the stable
  // one x_mergeSort gives.
  uint32_t costs[kCapacity];
  for (uint32_t i = 0; i < count_; ++i) costs[i] = CostOf(slots_[i].get());
  for (uint32_t i = 1; i < count_; ++i) {
    const uint32_t cost = costs[i];
    if (costs[i - 1] <= cost) continue;
    std::unique_ptr<QD_YZT_SegmentationTheory> moving = std::move(slots_[i]);
    uint32_t j = i;
    for (; j > 0 && costs[j - 1] > cost; --j) {
      costs[j] = costs[j - 1];
      slots_[j] = std::move(slots_[j - 1]);
    }
    costs[j] = cost;
    slots_[j] = std::move(moving);
  }
  unsorted_ = false;
}

std::unique_ptr<QD_YZT_SegmentationTheory> QD_YZT_SpareTheoryPool::Take(
    const QD_JapaneseLanguageSupport* support) {
  if (count_ != 0) {
    for (uint32_t i = firstFilled_; i < kCapacity; ++i) {
      if (!slots_[i]) continue;
      --count_;
      holes_ = true;
      firstFilled_ = i + 1;
      if (i < firstEmpty_) firstEmpty_ = i;
      return std::move(slots_[i]);
    }
  }
  return std::make_unique<QD_YZT_SegmentationTheory>(support);
}

void QD_YZT_SpareTheoryPool::Return(std::unique_ptr<QD_YZT_SegmentationTheory> theory) {
  if (!theory || count_ >= kCapacity) return;
  for (uint32_t i = firstEmpty_; i < kCapacity; ++i) {
    if (slots_[i]) continue;
    slots_[i] = std::move(theory);
    ++count_;
    firstEmpty_ = i + 1;
    if (i < firstFilled_) firstFilled_ = i;
    return;
  }
}
