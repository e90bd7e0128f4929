// The fixed encoder maps: for each non-ideograph character that an encoder
// knows, its two position bytes (JIS, GB 2312 or KS X 1001 row and cell, or
// the Big5 lead and trail). Generated from glibc's charmaps at build time.
#ifndef QD_LEGACY_FIXED_MAP_H
#define QD_LEGACY_FIXED_MAP_H

namespace qd_legacy {

struct QD_FixedMapEntry {
  unsigned short unit;
  unsigned char first;
  unsigned char second;
};

enum class FixedMap { JisX0208, Gb2312, Big5, KsX1001 };

// True, with the position bytes, when the unit is in the map.
bool FindFixed(FixedMap map, unsigned short unit, unsigned char* first, unsigned char* second);

} // namespace qd_legacy

#endif
