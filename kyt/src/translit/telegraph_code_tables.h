// The Chinese telegraph code tables, generated at build time from Unihan:
// each ideograph to its four-digit code, and each code to one ideograph.
#ifndef KYT_TRANSLIT_TELEGRAPH_CODE_TABLES_H
#define KYT_TRANSLIT_TELEGRAPH_CODE_TABLES_H

#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

extern const SimpleXLitMappingTable x_HANI_to_LATN_PRC_CTC[];
extern const SimpleXLitMappingTable x_LATN_to_HANI_PRC_CTC[];
// Rows of each table, without the terminating row.
extern const unsigned kTelegraphCharacterCount;
extern const unsigned kTelegraphCodeCount;

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
