// Integer parsing of zero-terminated UTF-16 strings, as the C library's
// strtol and strtoul parse bytes.
#ifndef QD_XWCSTOL_H
#define QD_XWCSTOL_H

#include "qd_utils_export.h"

// Leading white space (qd_xCtype_space) is skipped; the ASCII signs, letters
// and digits that follow are converted in the given base (0: a "0x" or "0"
// prefix chooses). When end is given it receives the position after the
// converted text, or after the white space when nothing converted. The
// result and errno are those of strtol and strtoul. A null text gives 0.
QD_UTILS_EXPORT long qd_xwcstol(const unsigned short* s, const unsigned short** end, int base);
QD_UTILS_EXPORT unsigned long qd_xwcstoul(const unsigned short* s, const unsigned short** end,
                                          int base);

#endif
