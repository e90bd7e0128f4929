/*
 * Keeps owned theories in a fixed array, with count_, used_ and two flags sparing needless passes
 * over it. Append and Recycle put theories in; Take and Release move them out and leave holes,
 * which Compact closes. Append writes at slot count_, so it needs a list without holes, or it
 * could replace a theory still held there.
 */
#include "analysis/chinese/zh_theory_manager.h"

namespace qd::wsm::internal {

void ZhTheoryManager::Append(Theory t) {
  if (count_ >= kCapacity) return;
  // A first theory cannot be out of order, so only later ones mark the list as unsorted.
  if (count_ != 0) unsorted_ = true;
  slots_[count_++] = std::move(t);
  if (used_ < count_) used_ = count_;
}

void ZhTheoryManager::Recycle(Theory t) {
  if (count_ >= kCapacity) return;
  for (unsigned i = 0; i < kCapacity; ++i) {
    if (!slots_[i]) {
      slots_[i] = std::move(t);
      ++count_;
      if (used_ <= i) used_ = i + 1;
      return;
    }
  }
}

ZhTheoryManager::Theory ZhTheoryManager::Take() {
  if (count_ == 0) return nullptr;
  for (Theory& slot : slots_) {
    if (slot) {
      --count_;
      holes_ = true;
      return std::move(slot);
    }
  }
  return nullptr;
}

ZhTheoryManager::Theory ZhTheoryManager::Release(unsigned i) {
  if (i >= kCapacity || !slots_[i]) return nullptr;
  // count_ stays as it is until Compact, so a loop up to Count() that releases slots on its way
  // still reaches the last one.
  holes_ = true;
  return std::move(slots_[i]);
}

void ZhTheoryManager::Compact() {
  if (!holes_) return;
  unsigned kept = 0;
  const unsigned end = bounded_ ? used_ : kCapacity;
  for (unsigned i = 0; i < end; ++i) {
    if (slots_[i]) {
      // With slots 0, 2 and 3 filled, 2 moves to 1 and 3 to 2, and the count becomes 3.
      if (i != kept) slots_[kept] = std::move(slots_[i]);
      ++kept;
    }
  }
  count_ = kept;
  used_ = kept;
  holes_ = false;
}

void ZhTheoryManager::Sort() {
  // Holes must be closed first, because the loop below dereferences every slot before count_.
  Compact();
  // Stable insertion sort: at most ten theories, and no temporary buffer.
  for (unsigned i = 1; i < count_; ++i) {
    Theory t = std::move(slots_[i]);
    unsigned j = i;
    // Stops at an equal cost, which keeps ties in their order: costs 5, 3, 5 become 3, 5, 5 with
    // the first 5 still ahead.
    for (; j > 0 && slots_[j - 1]->GetAverageCost() > t->GetAverageCost(); --j)
      slots_[j] = std::move(slots_[j - 1]);
    slots_[j] = std::move(t);
  }
  unsorted_ = false;
}

void ZhTheoryManager::DeleteAll() {
  const unsigned end = bounded_ ? used_ : kCapacity;
  for (unsigned i = 0; i < end; ++i) slots_[i].reset();
  count_ = 0;
  used_ = 0;
  holes_ = false;
  unsorted_ = false;
}

} // namespace qd::wsm::internal
