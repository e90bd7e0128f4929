// Helpers for language processors, called with the blackboard of the
// context they run in: the written form of Norwegian to process, and a copy
// of the entities found so far.
#ifndef QD_ZUB_UTILS_H
#define QD_ZUB_UTILS_H

#include "qd_language_names.h"
#include "qd_vxpcore_export.h"

#include <cstdint>

class QD_Blackboard;

// Norwegian (33) becomes Nynorsk (35) when the context property
// "com.quendalsoft.vxp.map_norwegian_to_nynorsk" is "yes" or "true", else
// Bokmal (34), and the choice is logged; every other language comes back
// unchanged.
QD_VXPCORE_EXPORT QD_LanguageID_enum MapNorwegianLanguageID(QD_LanguageID_enum language,
                                                            const QD_Blackboard* blackboard);

namespace qd {
namespace zub {

// One entity: its token span (end exclusive), type, source and the summed
// length of its tokens in UTF-16 units (the gaps between them not counted).
struct NebsElem {
  uint32_t start;
  uint32_t end;
  uint32_t type;
  uint32_t source;
  uint32_t length;
};

namespace qd_zub_utils {

// With a null array or a capacity of 0: the number of entities. Otherwise
// fills the first min(capacity, entities) elements and returns 0; when the
// entity, source and token-offset notices do not agree (a source count
// other than the entity count, a token outside the offsets, a token whose
// end lies before its start) it fills nothing and returns 0 as well.
QD_VXPCORE_EXPORT unsigned x_get_nebs(const QD_Blackboard* blackboard, NebsElem* array,
                                      unsigned capacity);

} // namespace qd_zub_utils
} // namespace zub
} // namespace qd

#endif
