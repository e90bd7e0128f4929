// The EUC-KR encoder's ready map: the code of every UTF-16 unit, taken
// once from a record's three KS X 1001 tables, so that encoding a unit is
// one load.
#ifndef QD_LEGACY_KS_CODE_MAP_H
#define QD_LEGACY_KS_CODE_MAP_H

#include "qd_charset.h"

namespace qd_legacy {

// A malloc'ed map of 65,536 codes for the record's tables (its `codes`
// field is not read), or null when there is no memory for it.
void* BuildKsCodeMap(const QD_KSX1001EncoderTables& tables);

} // namespace qd_legacy

#endif
