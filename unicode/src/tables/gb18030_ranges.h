// The range part of GB18030.
#ifndef QD_UNICODE_TABLES_GB18030_RANGES_H
#define QD_UNICODE_TABLES_GB18030_RANGES_H

#include "range_encoding.h"

namespace qd::unicode::internal {

// Fills GB18030_ByteSpec, GB18030_RangeMap and GB18030_RangeSpec (once is
// enough; the GB18030 entry calls it while it is built) and answers the
// specification.
const RangeSpec& InitializeGB18030Ranges();

} // namespace qd::unicode::internal

#endif
