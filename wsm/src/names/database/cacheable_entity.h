// What the database's cache and dump can hold: the checks that make every
// entity it takes come back whole from its own XML loader.
#ifndef QD_NM_CACHEABLE_ENTITY_H
#define QD_NM_CACHEABLE_ENTITY_H

#include "qd_nm_name.h"

namespace QDNM {

// Throws NameMatchingDatabaseException, naming the field, when the entity
// holds a value that the cache cannot write so that its reader gives it
// back: a text with a character XML cannot carry (a C0 control other than
// tab, line feed and carriage return, U+FFFE, U+FFFF, an unpaired
// surrogate), or a name or transliteration without a character of its
// script or with a script that has no code. (A transliteration scheme
// without a name is written as the unknown scheme.)
void CheckCacheableEntity(const Entity& entity);

// The same check for one text; `what` names it in the message.
void CheckCacheableText(const unsigned short* text, const char* what);

} // namespace QDNM

#endif
