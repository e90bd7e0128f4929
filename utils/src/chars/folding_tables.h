// Layout of the generated single-unit folding tables (qd_xfolding_tables.cpp,
// written into the build tree by tools/gen_chardb.py).
#ifndef QD_CHARS_FOLDING_TABLES_H
#define QD_CHARS_FOLDING_TABLES_H

#include "chars/chardb_tables.h"

#include <cstddef>
#include <cstdint>

namespace qd_folding {

using qd_chardb::Bmp2;

// One flat array of results for the units first..last.
struct FlatRange {
  std::uint16_t first;
  std::uint16_t last;
  const std::uint16_t* results;
};

struct FlatRanges {
  const FlatRange* ranges;
  std::size_t count;

  // The result for a unit inside one of the ranges, else the unit itself.
  std::uint16_t Get(std::uint16_t unit) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (unit >= ranges[i].first && unit <= ranges[i].last)
        return ranges[i].results[unit - ranges[i].first];
    }
    return unit;
  }
};

// Two-level maps whose value 0 means "no mapping".
extern const Bmp2<std::uint16_t> kUpperTable;     // simple upper case
extern const Bmp2<std::uint16_t> kLowerTable;     // simple lower case
extern const Bmp2<std::uint16_t> kHalfwidthTable; // wide or standard to narrow
extern const Bmp2<std::uint16_t> kFullwidthTable; // narrow or standard to wide

extern const FlatRanges kStripDiacriticsTable;
extern const FlatRanges kGenericCaseTable;
extern const FlatRanges kGenericWidthTable;

} // namespace qd_folding

#endif
