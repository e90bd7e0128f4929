// Storage for token texts and dictionary forms: ten pools of fixed blocks of
// 1 to 10 UTF-16 units, and the heap for other lengths.
//
// The rule every user follows for a text of L units (Take and Give apply it):
//   - L from 1 to 10: a block of pool L, given back to pool L;
//   - L above 10: a heap array of L units;
//   - L of 0: no storage at all (null);
//   - storage is given back under the length it was taken with; giving back
//     a null pointer or a length of 0 does nothing.
#ifndef QD_TOKEN_ALLOCATOR_H
#define QD_TOKEN_ALLOCATOR_H

#include "qd_reusable_pool.h"
#include "qd_wsm_export.h"

// A block of N UTF-16 units.
template <unsigned N>
struct QD_Char16Block {
  unsigned short units[N];
};
typedef QD_Char16Block<1> _QD_Char16_1;
typedef QD_Char16Block<2> _QD_Char16_2;
typedef QD_Char16Block<3> _QD_Char16_3;
typedef QD_Char16Block<4> _QD_Char16_4;
typedef QD_Char16Block<5> _QD_Char16_5;
typedef QD_Char16Block<6> _QD_Char16_6;
typedef QD_Char16Block<7> _QD_Char16_7;
typedef QD_Char16Block<8> _QD_Char16_8;
typedef QD_Char16Block<9> _QD_Char16_9;
typedef QD_Char16Block<10> _QD_Char16_10;

extern template class QD_Reusable_Pool<_QD_Char16_1>;
extern template class QD_Reusable_Pool<_QD_Char16_2>;
extern template class QD_Reusable_Pool<_QD_Char16_3>;
extern template class QD_Reusable_Pool<_QD_Char16_4>;
extern template class QD_Reusable_Pool<_QD_Char16_5>;
extern template class QD_Reusable_Pool<_QD_Char16_6>;
extern template class QD_Reusable_Pool<_QD_Char16_7>;
extern template class QD_Reusable_Pool<_QD_Char16_8>;
extern template class QD_Reusable_Pool<_QD_Char16_9>;
extern template class QD_Reusable_Pool<_QD_Char16_10>;

namespace qd::wsm::internal {

// Pools 1 to N, pool N the last base's member.
template <unsigned N>
struct TokenPools : TokenPools<N - 1> {
  explicit TokenPools(unsigned n) : TokenPools<N - 1>(n), pool(n, n) {}
  QD_Reusable_Pool<QD_Char16Block<N>> pool;
};
template <>
struct TokenPools<0> {
  explicit TokenPools(unsigned) {}
};

} // namespace qd::wsm::internal

class QD_WSM_EXPORT QD_TokenAllocator {
 public:
  static constexpr unsigned kLargestPooled = 10;

  // Each pool with n blocks in its first region and n in every further one.
  explicit QD_TokenAllocator(unsigned n);
  ~QD_TokenAllocator();
  QD_TokenAllocator(const QD_TokenAllocator&) = delete;
  QD_TokenAllocator& operator=(const QD_TokenAllocator&) = delete;

  // Storage for `length` units by the rule above.
  unsigned short* Take(unsigned length);
  // Gives storage back by the rule above.
  void Give(unsigned short* storage, unsigned length);

  // Pool N, for blocks of N units (1 to 10).
  template <unsigned N>
  QD_Reusable_Pool<QD_Char16Block<N>>& Pool() {
    static_assert(N >= 1 && N <= kLargestPooled, "pools hold blocks of 1 to 10 units");
    return static_cast<qd::wsm::internal::TokenPools<N>&>(pools_).pool;
  }

 private:
  qd::wsm::internal::TokenPools<kLargestPooled> pools_;
};

#endif
