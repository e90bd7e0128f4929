// Opening the files that the library reads (options, lexical data files,
// dictionaries, charset tables). Only regular files are read: a FIFO would
// block the opening thread for ever, a device such as /dev/zero would feed
// a reader without end, and a directory cannot be read at all.
#ifndef QD_UTILS_FILEMAP_REGULAR_FILE_H
#define QD_UTILS_FILEMAP_REGULAR_FILE_H

#include <cstdio>

namespace qd::utils::internal {

// A read-only descriptor of the regular file at path, or -1 with errno set
// (EISDIR for a directory, ENODEV for any other file that is not regular).
// Opening never blocks, whatever the file is.
int OpenRegularFile(const char* path);

// The same as a stream opened "rb", or null with errno set.
std::FILE* OpenRegularStream(const char* path);

} // namespace qd::utils::internal

#endif
