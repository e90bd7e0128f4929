// A forgiving assertion that reports a failed condition and carries on, and a
// slot where a caller can keep its own assertion handler.
#ifndef QD_ASSERT_H
#define QD_ASSERT_H

#include "qd_utils_export.h"

// The handler is only stored for callers to fetch; nothing here calls it.
QD_UTILS_EXPORT void QD_SetCustomAssertHandler(void* handler);
QD_UTILS_EXPORT void* QD_GetCustomAssertHandler();

// When the condition fails, writes "Assert failed at <where>" to standard
// error unless a forgive is pending (then one forgive is used up silently).
QD_UTILS_EXPORT void QD_ForgivingAssert(bool condition, const char* where);
QD_UTILS_EXPORT int QD_ForgivingAssert_GetForgiveCounter();
// Kept for callers; forgives are never queued, so every failure is reported.
QD_UTILS_EXPORT void QD_ForgivingAssert_QueueForgives();

#endif
