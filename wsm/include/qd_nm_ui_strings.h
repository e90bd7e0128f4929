// Display texts of the name model's enumerated values: the same English
// words the entity XML uses. Each returns a constant text the caller does
// not free, or null for a value without one.
#ifndef QD_NM_UI_STRINGS_H
#define QD_NM_UI_STRINGS_H

#include "qd_nm_name.h"
#include "qd_wsm_export.h"

namespace QDNM {

class QD_WSM_EXPORT UIStrings {
 public:
  // "NONE" for an unknown type.
  static const char* entity_type(unsigned type);
  // Null for 0 and above 7.
  static const char* name_attribute(NameAttribute attribute);
  // "unknown" for 0; null above 5.
  static const char* name_component_type(NameComponentType type);
  // Null for 0 and above 14.
  static const char* name_component_attribute(NameComponentAttribute attribute);
};

} // namespace QDNM

#endif
