// The Hangul-to-Latin tables of the Korean romanisation schemes. Keys are
// conjoining jamo, as names reach the tables decomposed.
#ifndef KYT_KOREAN_HANGUL_LATIN_TABLES_H
#define KYT_KOREAN_HANGUL_LATIN_TABLES_H

#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_MCR[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_MCR_INITIAL[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_MCR_FINAL[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_KORDA[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_IC[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_IC_ENTIRE[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_FOLK[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_FOLK_ENTIRE[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_MOCT[];
extern const SimpleXLitMappingTable x_HANG_to_LATN_KO_MOCT_INITIAL[];

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
