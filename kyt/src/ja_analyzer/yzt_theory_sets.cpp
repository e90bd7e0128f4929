// The segmenter's theory sets and their sort. The merge sort is top-down
// over two arrays whose roles alternate per level, so each level merges
// without copying back; it takes from the right half only when its head is
// strictly cheaper, which keeps equal costs in their earlier order.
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

bool QD_YZT_TheoryManager::Append(std::unique_ptr<QD_YZT_SegmentationTheory>& theory) {
  if (count_ >= kCapacity || holes_ || !theory) return false;
  slots_[count_++] = std::move(theory);
  unsorted_ = true;
  return true;
}

void QD_YZT_TheoryManager::DeleteTheory(uint32_t i) {
  if (i >= kCapacity) return;
  slots_[i].reset();
  holes_ = true;
}

std::unique_ptr<QD_YZT_SegmentationTheory> QD_YZT_TheoryManager::Release(uint32_t i) {
  if (i >= kCapacity) return nullptr;
  holes_ = true;
  return std::move(slots_[i]);
}

void QD_YZT_TheoryManager::Compact() {
  if (!holes_) return;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < count_; ++i)
    if (slots_[i]) slots_[kept++] = std::move(slots_[i]);
  count_ = kept;
  holes_ = false;
}

void QD_YZT_TheoryManager::Sort() {
  Compact();
  if (!unsorted_ || count_ == 0) return;
  QD_YZT_SegmentationTheory* scratch[kCapacity];
  QD_YZT_SegmentationTheory* sorted[kCapacity];
  for (uint32_t i = 0; i < count_; ++i) scratch[i] = sorted[i] = slots_[i].release();
  x_mergeSort(scratch, sorted, 0, static_cast<int>(count_) - 1);
  for (uint32_t i = 0; i < count_; ++i) slots_[i].reset(sorted[i]);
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
