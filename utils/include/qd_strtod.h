// Decimal text to double, independent of the locale.
#ifndef QD_STRTOD_H
#define QD_STRTOD_H

#include "qd_utils_export.h"

// Reads leading white space, an optional sign, decimal digits with at most one
// '.' (always the decimal point, whatever the locale) and an optional exponent.
// At most 18 significant digits are used. Without any digit the result is 0
// (-0 after '-') and *end is text. An exponent beyond +-511 sets errno to
// ERANGE and is clamped. Infinity, NaN and hexadecimal forms are not read.
// end may be null.
QD_UTILS_EXPORT double qd_strtod(const char* text, char** end);

#endif
