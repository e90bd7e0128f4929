// Opening and reading the outside files that the libraries read (models,
// type networks, patterns, environment and context documents, gazetteers).
// Only regular files are read: a FIFO would block the opening thread for
// ever, a device such as /dev/zero would feed a reader without end, and a
// directory cannot be read at all.
#ifndef QD_REGULAR_FILE_H
#define QD_REGULAR_FILE_H

#include <cstdio>
#include <string>

#include "qd_utils_export.h"

// A stream opened "rb" on the regular file at path, or null with errno set
// (EISDIR for a directory, ENODEV for any other file that is not regular,
// EINVAL for a null path). Opening never blocks, whatever the file is.
QD_UTILS_EXPORT std::FILE* QD_OpenRegularFile(const char* path);

// Replaces `text` with the whole regular file at path, as far as the size it
// had when it was opened (a file that grows meanwhile is not followed); true
// on success, else false with errno set as above or by the read.
QD_UTILS_EXPORT bool QD_ReadRegularFile(const char* path, std::string& text);

// The same for a stream that QD_OpenRegularFile gave: the bytes from the
// stream's position up to the file's size.
QD_UTILS_EXPORT bool QD_ReadRegularStream(std::FILE* file, std::string& text);

#endif
