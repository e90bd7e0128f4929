// Comparison of narrow names without regard to case (the C library's
// tolower on each character): true only when both end at the same place.
#ifndef QD_UNICODE_SAME_IGNORING_CASE_H
#define QD_UNICODE_SAME_IGNORING_CASE_H

#include "qd_unicode_export.h"

class qd_string;

QD_UNICODE_EXPORT bool SameIgnoringCase(const char* a, const char* b);
QD_UNICODE_EXPORT bool SameIgnoringCase(const qd_string& a, const qd_string& b);

#endif
