// The pool of lattice morphemes of one language. Morphemes are never given
// back one by one: the segmenter rewinds the whole pool between
// segmentations (Reset), and the pool hands its slots out again, so that it
// grows to the largest number of morphemes any segmentation needed, keeps
// that size, and the steady state allocates nothing.
//
// Slots are zero-filled storage; a morpheme is constructed in its slot when
// it is handed out (over one left from before a Reset, which is destroyed
// first), and every morpheme still in a slot is destroyed with the pool. A
// negative count is refused with std::bad_array_new_length; a region count
// of 0 counts as 1.
#ifndef QD_MORPHEME_POOL_H
#define QD_MORPHEME_POOL_H

#include "qd_dictionary.h"
#include "qd_morpheme.h"
#include "qd_reusable_pool.h"
#include "qd_wsm_export.h"

#include <new>
#include <type_traits>

namespace qd::wsm::internal {

// Storage for one morpheme and whether it holds one; all zero in a new region.
template <class M>
struct MorphemeSlot {
  M* Get() { return std::launder(reinterpret_cast<M*>(bytes)); }

  alignas(M) unsigned char bytes[sizeof(M)];
  bool live;
};

} // namespace qd::wsm::internal

template <class M>
class QD_WSM_EXPORT QD_MorphemePool {
  static_assert(std::is_base_of<QD_Morpheme, M>::value, "pools hold lattice morphemes");

 public:
  using Slot = qd::wsm::internal::MorphemeSlot<M>;
  using PoolList = qd::wsm::internal::PoolList<Slot>;

  QD_MorphemePool(int initialCount, int regionCount);
  ~QD_MorphemePool();
  QD_MorphemePool(const QD_MorphemePool&) = delete;
  QD_MorphemePool& operator=(const QD_MorphemePool&) = delete;

  // A fresh, default-constructed M in the next slot (moving on with
  // NewRegion when the current region is full), set from the word and the
  // word information by M's SetInfo.
  M* Alloc(const unsigned short* word, const QD_Dictionary::WordInfo& info);
  // Moves into the next region kept from before a Reset, or links a new
  // zero-filled one after the current region.
  void NewRegion();
  // Takes every morpheme back: each region whose cursor moved has M's Reset
  // called on the morphemes handed out since the last rewind and its cursor
  // rewound; the first region becomes current. All regions are kept. (The
  // live morphemes past a cursor were reset when that cursor last passed
  // them, and nothing has touched them since.)
  void Reset();
  // Destroys the morphemes of every region after the first and frees those
  // regions.
  void DeleteExtraRegions();
  // Regions linked so far (the first included).
  std::size_t RegionCount() const {
    std::size_t n = 1;
    for (const PoolList* r = first_.next.get(); r != nullptr; r = r->next.get()) ++n;
    return n;
  }

 private:
  static void DestroyMorphemes(PoolList& region);

  PoolList* current_;
  int regionCount_;
  PoolList first_;
};

template <class M>
QD_MorphemePool<M>::QD_MorphemePool(int initialCount, int regionCount)
    : current_(&first_), regionCount_(qd::wsm::internal::LaterRegionSize(regionCount)) {
  first_.Init(qd::wsm::internal::FirstRegionSize(initialCount));
}

template <class M>
QD_MorphemePool<M>::~QD_MorphemePool() {
  DeleteExtraRegions();
  DestroyMorphemes(first_);
}

template <class M>
M* QD_MorphemePool<M>::Alloc(const unsigned short* word, const QD_Dictionary::WordInfo& info) {
  if (current_->IsFull()) NewRegion();
  Slot* slot = current_->Alloc();
  if (slot->live) {
    slot->Get()->~M();
    slot->live = false;
  }
  M* morpheme = ::new (static_cast<void*>(slot->bytes)) M();
  slot->live = true;
  morpheme->SetInfo(word, info);
  return morpheme;
}

template <class M>
void QD_MorphemePool<M>::NewRegion() {
  if (current_->next) {
    current_ = current_->next.get();
    current_->cursor = current_->begin;
    return;
  }
  auto region = std::make_unique<PoolList>();
  region->Init(static_cast<std::size_t>(regionCount_));
  current_->next = std::move(region);
  current_ = current_->next.get();
}

template <class M>
void QD_MorphemePool<M>::Reset() {
  for (PoolList* region = &first_; region != nullptr; region = region->next.get()) {
    if (region->cursor == region->begin) continue;
    for (Slot* slot = region->begin; slot != region->cursor; ++slot) {
      if (slot->live) slot->Get()->Reset();
    }
    region->cursor = region->begin;
  }
  current_ = &first_;
}

template <class M>
void QD_MorphemePool<M>::DeleteExtraRegions() {
  for (PoolList* region = first_.next.get(); region != nullptr; region = region->next.get())
    DestroyMorphemes(*region);
  first_.FreeChain();
  current_ = &first_;
}

template <class M>
void QD_MorphemePool<M>::DestroyMorphemes(PoolList& region) {
  for (Slot* slot = region.begin; slot != region.end; ++slot) {
    if (!slot->live) continue;
    slot->Get()->~M();
    slot->live = false;
  }
}

#endif
