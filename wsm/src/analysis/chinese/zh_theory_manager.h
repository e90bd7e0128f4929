// A fixed array of at most ten segmentation theories: the segmenter's
// theory pool, and inside one segmentation the live list and the branch
// list. Slots own their theories; emptied slots are closed up by compact.
#ifndef QD_WSM_ZH_THEORY_MANAGER_H
#define QD_WSM_ZH_THEORY_MANAGER_H

#include "qd_chinese_segmentation_theory.h"

#include <memory>

namespace qd::wsm::internal {

class ZhTheoryManager {
 public:
  static constexpr unsigned kCapacity = 10;
  using Theory = std::unique_ptr<QD_Chinese_SegmentationTheory>;

  unsigned Count() const { return count_; }
  bool Full() const { return count_ >= kCapacity; }
  bool Unsorted() const { return unsorted_; }
  // Slot i (null when empty).
  QD_Chinese_SegmentationTheory* At(unsigned i) const { return slots_[i].get(); }

  // Into slot count; a full list drops (deletes) t.
  void Append(Theory t);
  // Into the first empty slot; a full pool drops t.
  void Recycle(Theory t);
  // The first theory held, or null.
  Theory Take();
  // Empties slot i and hands its theory out.
  Theory Release(unsigned i);
  void Delete(unsigned i) { Release(i); }
  // Moves the theories held to the front, in order.
  void Compact();
  // Stable, ascending by average cost; clears the unsorted flag.
  void Sort();
  // Deletes every theory.
  void Clear() {
    unsorted_ = false;
    if (count_ == 0 && !holes_) return;
    DeleteAll();
  }
  // Whether the slot bound is kept (by default it is); without it every
  // pass looks at all ten slots, the general path the tests compare with.
  void SetShortcuts(bool on) { bounded_ = on; }

 private:
  void DeleteAll();

  Theory slots_[kCapacity];
  unsigned count_ = 0;
  // No slot from here on holds a theory: compacting and clearing look at
  // the slots before it only (most lists hold four theories or fewer).
  unsigned used_ = 0;
  bool holes_ = false;
  bool unsorted_ = false;
  bool bounded_ = true;
};

} // namespace qd::wsm::internal

#endif
