// System directories of the platform.
#ifndef QD_SYSTEM_VARS_H
#define QD_SYSTEM_VARS_H

#include "qd_utils_export.h"

// Copies the program-data directory ("/var/opt" here) as UTF-16 units with a
// terminator into buffer, at most capacity units; a cut copy is not
// terminated. Returns the directory's length in units, or with capacity 0
// (writing nothing) the units needed including the terminator.
QD_UTILS_EXPORT unsigned QD_GetProgramDataPath(unsigned short* buffer, unsigned capacity);

#endif
