// Stand-in for the error channel until the logging layer is merged: the
// callers already pass the exact line they will log on channel 1.
#ifndef QD_LOG_PENDING_H
#define QD_LOG_PENDING_H

inline void qd_log_error_line(const char* /*format*/, ...) {}

#endif
