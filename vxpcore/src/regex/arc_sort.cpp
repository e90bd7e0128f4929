// The order of a compact automaton's arc lists (arc_sort.h). The sort is
// out of line on purpose: compact's loop keeps its values in registers
// around the call.
#include "regex/arc_sort.h"

#include <algorithm>
#include <cstdint>

namespace qd::vxpcore::internal {

namespace {

constexpr size_t kShort = 16; // lists this short are sorted by insertion

// The order of a state's arcs, by colour and then by target, as one
// unsigned key (both shifted so that signed order is kept).
inline uint64_t arc_key(const RegCompactArc& a) {
  return (uint64_t(uint32_t(int32_t(a.co) + 0x8000)) << 32) | (uint32_t(a.to) ^ 0x80000000u);
}

void insertion_sort(RegCompactArc* first, RegCompactArc* last) {
  for (RegCompactArc* p = first + 1; p < last; p++) {
    const RegCompactArc x = *p;
    const uint64_t key = arc_key(x);
    RegCompactArc* q = p;
    for (; q > first && arc_key(q[-1]) > key; q--) *q = q[-1];
    *q = x;
  }
}

void sort_by_key(RegCompactArc* first, RegCompactArc* last) {
  std::sort(first, last,
            [](const RegCompactArc& x, const RegCompactArc& y) { return arc_key(x) < arc_key(y); });
}

} // namespace

void ArcSorter::sort(RegCompactArc* first, RegCompactArc* last) {
  const size_t n = size_t(last - first);
  if (n <= kShort) {
    insertion_sort(first, last);
    return;
  }
  int lo = first->co, hi = first->co;
  bool rising = true, falling = true; // targets in the order listed
  for (const RegCompactArc* p = first + 1; p < last; p++) {
    lo = std::min(lo, int(p->co));
    hi = std::max(hi, int(p->co));
    rising = rising && p->to > p[-1].to;
    falling = falling && p->to < p[-1].to;
  }
  if (lo < 0 || size_t(hi) > 4 * n + 64) {
    sort_by_key(first, last);
    return;
  }
  // ends_[c + 1] counts colour c, then becomes where colour c's arcs go.
  ends_.assign(size_t(hi) + 2, 0);
  for (const RegCompactArc* p = first; p < last; p++) ends_[size_t(p->co) + 1]++;
  for (size_t c = 1; c < ends_.size(); c++) ends_[c] += ends_[c - 1];
  // Spread in the order of rising targets when the list has one: each
  // colour's arcs then need no sorting.
  spread_.assign(first, last);
  if (falling) std::reverse(spread_.begin(), spread_.end());
  for (const RegCompactArc& a : spread_) first[ends_[size_t(a.co)]++] = a;
  if (rising || falling) return;
  // ends_[c] is now where colour c ends.
  size_t begin = 0;
  for (size_t c = 0; c <= size_t(hi); c++) {
    const size_t end = ends_[c];
    if (end - begin > kShort)
      sort_by_key(first + begin, first + end);
    else if (end - begin > 1)
      insertion_sort(first + begin, first + end);
    begin = end;
  }
}

} // namespace qd::vxpcore::internal
