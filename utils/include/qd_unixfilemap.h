// The POSIX file map: open, fstat, mmap, then the descriptor is closed and
// the mapping lives until the object is deleted.
#ifndef QD_UNIXFILEMAP_H
#define QD_UNIXFILEMAP_H

#include "qd_filemap.h"

class QD_UTILS_EXPORT QD_UnixFileMap : public QD_FileMap {
 public:
  // Throws QD_FileNotFoundException when the file cannot be opened and
  // QD_FileMappingException when it cannot be examined or mapped.
  explicit QD_UnixFileMap(const char* path);
  ~QD_UnixFileMap() override;

  int LockMap() const override;
  int UnlockMap() const override;
};

#endif
