#include "legacy/qd_fixed_map.h"

#include <algorithm>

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

}  // namespace

bool FindFixed(FixedMap map, unsigned short unit, unsigned char* first, unsigned char* second) {
  switch (map) {
    case FixedMap::JisX0208: return Find(kJisX0208Fixed, unit, first, second);
    case FixedMap::Gb2312: return Find(kGb2312Fixed, unit, first, second);
    case FixedMap::Big5: return Find(kBig5Fixed, unit, first, second);
    case FixedMap::KsX1001: return Find(kKsX1001Fixed, unit, first, second);
  }
  return false;
}

}  // namespace qd_legacy
