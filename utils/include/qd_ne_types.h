// Named-entity types (PERSON, LOCATION, IDENTIFIER:EMAIL, ...) as 32-bit
// codes and their names. A code holds the major type in its upper 16 bits
// and the subtype in its lower 16 bits (0: no subtype). The codes label
// entities in name lists, the matcher and the processing framework, so they
// never change.
#ifndef QD_NE_TYPES_H
#define QD_NE_TYPES_H

#include "qd_utils_export.h"

// The name of a code; "NONE" for every code the registry does not know.
QD_UTILS_EXPORT const char* QD_NE_Type_To_String(unsigned code);

// The code of a name, matched exactly and case-sensitively. An unknown or
// null name gives 0. When notFound is given it is set to 0, or to 1 for an
// unknown name ("NONE" is known: it gives 0 with the flag 0).
QD_UTILS_EXPORT int QD_NE_String_To_Type(const char* name, int* notFound = nullptr);

#endif
