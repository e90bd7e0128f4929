#include "legacy/qd_fixed_map.h"

#include <algorithm>
#include <bitset>

namespace qd_legacy {
namespace {

#include "qd_charset_fixed_maps.inc"

template <size_t N>
bool Find(const QD_FixedMapEntry (&entries)[N], unsigned short unit, unsigned char* first,
          unsigned char* second) {
  // The generator writes each map sorted by unit.
  const QD_FixedMapEntry* end = entries + N;
  const QD_FixedMapEntry* it = std::lower_bound(
      entries, end, unit, [](const QD_FixedMapEntry& e, unsigned short u) { return e.unit < u; });
  if (it == end || it->unit != unit) return false;
  *first = it->first;
  *second = it->second;
  return true;
}

// The units a map holds, one bit each: most units an encoder meets without
// a code in its ideograph table (unmapped ideographs above all) are in no
// map, and this answers them without the binary search.
using Members = std::bitset<65536>;

template <size_t N>
Members MembersOf(const QD_FixedMapEntry (&entries)[N]) {
  Members m;
  for (const QD_FixedMapEntry& e : entries) m.set(e.unit);
  return m;
}

template <size_t N>
bool FindIn(const QD_FixedMapEntry (&entries)[N], const Members& members, unsigned short unit,
            unsigned char* first, unsigned char* second) {
  return members.test(unit) && Find(entries, unit, first, second);
}

} // namespace

bool FindFixed(FixedMap map, unsigned short unit, unsigned char* first, unsigned char* second) {
  switch (map) {
  case FixedMap::JisX0208: {
    static const Members members = MembersOf(kJisX0208Fixed);
    return FindIn(kJisX0208Fixed, members, unit, first, second);
  }
  case FixedMap::Gb2312: {
    static const Members members = MembersOf(kGb2312Fixed);
    return FindIn(kGb2312Fixed, members, unit, first, second);
  }
  case FixedMap::Big5: {
    static const Members members = MembersOf(kBig5Fixed);
    return FindIn(kBig5Fixed, members, unit, first, second);
  }
  case FixedMap::KsX1001: {
    static const Members members = MembersOf(kKsX1001Fixed);
    return FindIn(kKsX1001Fixed, members, unit, first, second);
  }
  }
  return false;
}

} // namespace qd_legacy
