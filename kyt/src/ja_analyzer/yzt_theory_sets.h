// The fixed theory sets of the Japanese segmenter: the beam
// (QD_YZT_TheoryManager, as wide as the beam) and the spare-theory pool
// that keeps theories which left the beam, so that a long text does not
// allocate a theory per lattice edge. Both own their theories; emptied
// slots leave holes until the set is compacted. x_mergeSort orders theory
// pointers by normalized cost, stably.
#ifndef QD_KYT_JA_ANALYZER_YZT_THEORY_SETS_H
#define QD_KYT_JA_ANALYZER_YZT_THEORY_SETS_H

#include "ja_analyzer/yzt_segmentation_theory.h"

#include <cstdint>
#include <memory>

// Sorts source[first..last] (inclusive) ascending by normalized cost,
// unsigned, equal costs in their earlier order; the sorted sequence ends in
// destination. Both arrays hold the same pointers on entry.
void x_mergeSort(QD_YZT_SegmentationTheory** source, QD_YZT_SegmentationTheory** destination,
                 int first, int last);

class QD_YZT_TheoryManager {
 public:
  // The beam width: the segmenter keeps at most this many theories, and the
  // tie-breaks take at most this many.
  static constexpr uint32_t kCapacity = 23;

  uint32_t Capacity() const { return kCapacity; }
  uint32_t Count() const { return count_; }
  bool HasHoles() const { return holes_; }
  bool IsUnsorted() const { return unsorted_; }
  QD_YZT_SegmentationTheory* Get(uint32_t i) const {
    return i < kCapacity ? slots_[i].get() : nullptr;
  }

  // Appends a theory at slot Count(); false (the theory given back to the
  // caller untouched) when the set is full or holes wait for compaction.
  // (Append, Release and Compact are here, inline, as the beam calls them
  // for every theory it grows.)
  bool Append(std::unique_ptr<QD_YZT_SegmentationTheory>& theory) {
    if (count_ >= kCapacity || holes_ || !theory) return false;
    slots_[count_++] = std::move(theory);
    unsorted_ = true;
    return true;
  }
  // Destroys the theory of slot i, if any, and leaves a hole.
  void DeleteTheory(uint32_t i);
  // Takes the theory of slot i out, leaving a hole.
  std::unique_ptr<QD_YZT_SegmentationTheory> Release(uint32_t i) {
    if (i >= kCapacity) return nullptr;
    holes_ = true;
    return std::move(slots_[i]);
  }
  // Moves the remaining theories down in their order.
  void Compact() {
    if (!holes_) return;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count_; ++i)
      if (slots_[i]) slots_[kept++] = std::move(slots_[i]);
    count_ = kept;
    holes_ = false;
  }
  // Orders the set by normalized cost when theories were appended since
  // the last sort. Compacts first.
  void Sort();
  // The costs changed in place: the next Sort orders the set again.
  void MarkUnsorted() { unsorted_ = true; }

 private:
  uint32_t count_ = 0;
  std::unique_ptr<QD_YZT_SegmentationTheory> slots_[kCapacity];
  bool holes_ = false;
  bool unsorted_ = false;
};

class QD_YZT_SpareTheoryPool {
 public:
  static constexpr uint32_t kCapacity = 230;

  uint32_t Capacity() const { return kCapacity; }
  uint32_t Count() const { return count_; }
  bool HasHoles() const { return holes_; }

  // The theory of the lowest filled slot, or a new one over support when
  // the pool is empty.
  std::unique_ptr<QD_YZT_SegmentationTheory> Take(const QD_JapaneseLanguageSupport* support);
  // Keeps the theory in the lowest empty slot, or destroys it when the
  // pool is full.
  void Return(std::unique_ptr<QD_YZT_SegmentationTheory> theory);

 private:
  uint32_t count_ = 0;
  std::unique_ptr<QD_YZT_SegmentationTheory> slots_[kCapacity];
  bool holes_ = false;
  // Every slot below firstFilled_ is empty and every slot below firstEmpty_
  // is filled, so that the searches for the lowest of each start there
  // rather than at slot 0 on every edge of the lattice.
  uint32_t firstFilled_ = 0;
  uint32_t firstEmpty_ = 0;
};

#endif
