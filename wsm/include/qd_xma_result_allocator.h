// The pool of token records an analyzer hands its tokens out in: records are
// taken reset, given back once the token has been copied to the caller, and
// taken again, so that the steady state of analysis allocates none.
#ifndef QD_XMA_RESULT_ALLOCATOR_H
#define QD_XMA_RESULT_ALLOCATOR_H

#include "qd_reusable_pool.h"
#include "qd_wsm_export.h"
#include "qd_xma_result.h"

extern template class QD_Reusable_Pool<QD_XMA_Result>;

class QD_WSM_EXPORT QD_XMA_Result_Allocator {
 public:
  // A pool of n records in its first region and n in every further one.
  explicit QD_XMA_Result_Allocator(unsigned n);
  ~QD_XMA_Result_Allocator();
  QD_XMA_Result_Allocator(const QD_XMA_Result_Allocator&) = delete;
  QD_XMA_Result_Allocator& operator=(const QD_XMA_Result_Allocator&) = delete;

  // A record from the pool (a given-back one first), reset: no token text,
  // type 512, offsets 0, flags false, no dictionary form, parts of speech,
  // attributes and undefined 0, no compound pattern (an owned one is freed),
  // scratch null. The dictionary id is left as it was. Never null.
  QD_XMA_Result* Alloc();
  // Gives the record back; its token and dictionary-form storage must have
  // been given back by the caller first. Null is ignored.
  void Recycle(const QD_XMA_Result* result);
  // Regions of the pool (the first included).
  std::size_t RegionCount() const { return pool_.RegionCount(); }

 private:
  QD_Reusable_Pool<QD_XMA_Result> pool_;
};

#endif
