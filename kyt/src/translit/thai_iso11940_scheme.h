// Thai to Latin by ISO 11940, letter by letter in text order. No factory
// registers it; it is built directly.
#ifndef KYT_TRANSLIT_THAI_ISO11940_SCHEME_H
#define KYT_TRANSLIT_THAI_ISO11940_SCHEME_H

#include "translit/simple_xlit_singleton.h"
#include "translit/word_scheme.h"

namespace qd {
namespace kyt {
namespace internal {

extern const SimpleXLitMappingTable x_THAI_to_LATN_TH_ISO_11940[];

class Transliterator_Thai_to_Latn_th_iso_11940 : public WordScheme {
 public:
  Transliterator_Thai_to_Latn_th_iso_11940(const QD_Text_Domain& source,
                                           const QD_Text_Domain& target);
};

} // namespace internal
} // namespace kyt
} // namespace qd

#endif
