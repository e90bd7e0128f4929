// Internal access to the catalogue as a whole.
#ifndef TABLES_ENCODING_CATALOGUE_H
#define TABLES_ENCODING_CATALOGUE_H

#include "text_encoding.h"

struct EncodingCatalogueAccess {
    static void IncludeAllEncodings() { CharEncoding::IncludeAllEncodings(); }
};

#endif
