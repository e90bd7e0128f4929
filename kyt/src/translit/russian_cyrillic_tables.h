// The Russian Cyrillic romanisation tables (BGN, IC, ISO 9) and the table
// of the special tables a scheme does not need.
#ifndef KYT_TRANSLIT_RUSSIAN_CYRILLIC_TABLES_H
#define KYT_TRANSLIT_RUSSIAN_CYRILLIC_TABLES_H

#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

extern const SimpleXLitMappingTable x_CYRL_to_LATN_RU_IC[];
extern const SimpleXLitMappingTable x_CYRL_to_LATN_RU_IC_INITIAL[];
extern const SimpleXLitMappingTable x_CYRL_to_LATN_RU_BGN[];
extern const SimpleXLitMappingTable x_CYRL_to_LATN_RU_BGN_INITIAL[];
extern const SimpleXLitMappingTable x_CYRL_to_LATN_RU_ISO9_1995[];
// The terminating row alone.
extern const SimpleXLitMappingTable x_EMPTY_TABLE[];

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
