// Internal access to the catalogue as a whole, for the library's tests.
#ifndef QD_UNICODE_TABLES_ENCODING_CATALOGUE_ACCESS_H
#define QD_UNICODE_TABLES_ENCODING_CATALOGUE_ACCESS_H

#include "text_encoding.h"

struct EncodingCatalogueAccess {
  static void IncludeAllEncodings() { CharEncoding::IncludeAllEncodings(); }
};

#endif
