// The install hooks of the catalogue's table encodings, one per entry,
// named "Install" + entry + "Tables". Each is called by Load() before the
// table library is asked; all of them are empty.
#ifndef QD_UNICODE_ENCODING_CATALOGUE_H
#define QD_UNICODE_ENCODING_CATALOGUE_H

#include "qd_unicode_export.h"

#define QD_TABLE_ENCODING(cls, name, ...) QD_UNICODE_EXPORT void Install##name##Tables();
#define QD_MODAL_ENCODING(name, ...) QD_UNICODE_EXPORT void Install##name##Tables();
#include "encoding_catalogue.def"
#undef QD_TABLE_ENCODING
#undef QD_MODAL_ENCODING

#endif
