/*
 * Hands out arrays of 16-bit units, with a pool for each short length and the standard allocator
 * for longer ones. Take and Give choose the source by length alone and record nothing in the
 * storage, so a block must be given back with the length it was taken with. Length 0 has no
 * storage: Take returns null and Give does nothing.
 */
#include "qd_token_allocator.h"

#include <memory>
#include <type_traits>
#include <utility>

template class QD_Reusable_Pool<_QD_Char16_1>;
template class QD_Reusable_Pool<_QD_Char16_2>;
template class QD_Reusable_Pool<_QD_Char16_3>;
template class QD_Reusable_Pool<_QD_Char16_4>;
template class QD_Reusable_Pool<_QD_Char16_5>;
template class QD_Reusable_Pool<_QD_Char16_6>;
template class QD_Reusable_Pool<_QD_Char16_7>;
template class QD_Reusable_Pool<_QD_Char16_8>;
template class QD_Reusable_Pool<_QD_Char16_9>;
template class QD_Reusable_Pool<_QD_Char16_10>;

namespace {

// Calls f with pool N for a length N of 1 to 10; false for other lengths.
template <class F, unsigned N = 1>
bool WithPool(qd::wsm::internal::TokenPools<QD_TokenAllocator::kLargestPooled>& pools,
              unsigned length, F&& f) {
  // Ends the recursion at compile time, so no cast to a pool beyond the largest is instantiated.
  if constexpr (N > QD_TokenAllocator::kLargestPooled) {
    return false;
  } else {
    if (length == N) {
      // The smaller pool sets are reached by a cast from the largest. For length 3 the calls run
      // through N = 1, 2 and 3, and f gets the pool of TokenPools<3>.
      f(static_cast<qd::wsm::internal::TokenPools<N>&>(pools).pool);
      return true;
    }
    return WithPool<F, N + 1>(pools, length, std::forward<F>(f));
  }
}

} // namespace

QD_TokenAllocator::QD_TokenAllocator(unsigned n) : pools_(n) {}

QD_TokenAllocator::~QD_TokenAllocator() = default;

unsigned short* QD_TokenAllocator::Take(unsigned length) {
  if (length == 0) return nullptr;
  unsigned short* storage = nullptr;
  const bool pooled =
      WithPool(pools_, length, [&storage](auto& pool) { storage = pool._Alloc()->units; });
  if (!pooled) storage = std::allocator<unsigned short>().allocate(length);
  return storage;
}

void QD_TokenAllocator::Give(unsigned short* storage, unsigned length) {
  if (storage == nullptr || length == 0) return;
  const bool pooled = WithPool(pools_, length, [storage](auto& pool) {
    // The units are the block's only member: the block starts where they do.
    using Block = std::remove_pointer_t<decltype(pool._Alloc())>;
    // The _Alloc call inside decltype is not evaluated; it only names the block type, so no block
    // is taken while one is given back.
    pool._Recycle(reinterpret_cast<Block*>(storage));
  });
  if (!pooled) std::allocator<unsigned short>().deallocate(storage, length);
}
