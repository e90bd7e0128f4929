// Absolute paths from paths relative to the working directory.
#ifndef QD_ABSPATH_H
#define QD_ABSPATH_H

#include "qd_utils_export.h"

#include <cstddef>

// Writes into out (size bytes) the absolute form of path: the working
// directory (or the root for a path that begins with '/') followed by the
// path's components, with "./" dropped and "../" removing a component.
// Returns false, with a partial path in out, when the working directory is
// unknown, a "../" would reach the root, the result would not fit, or the
// path has more than 200 components.
QD_UTILS_EXPORT bool qd_abspath(const char* path, char* out, size_t size);

#endif
