// Internal helpers of the language registry: the id check and the binary
// searches behind the public lookups.
#ifndef QD_LANGUAGE_LOOKUP_H
#define QD_LANGUAGE_LOOKUP_H

#include "qd_language_names.h"

// True for 0..82, compared as unsigned.
bool isValidID(QD_LanguageID_enum id);
// Binary search of the names and aliases; 0 for null, empty or unknown.
QD_LanguageID_enum lookupName(const char* name);
// Binary search of the ISO 639-1 codes (length 2 or 5) or the ISO 639-3
// codes (length 3 or 6); 0 for null, unknown codes and any other length.
QD_LanguageID_enum lookupISO639(const char* code);
// The unknown language's own name ("Unknown") and codes ("xx", "xxx"), which
// look up to 0 like every failure does.
bool isNameForQD_LANGUAGE_UNKNOWN(const char* name);
bool isISO639ForQD_LANGUAGE_UNKNOWN(const char* code);

#endif
