// Read-only mapping of a whole data file: dictionaries and models are used
// in place from the mapped bytes.
#ifndef QD_FILEMAP_H
#define QD_FILEMAP_H

#include "qd_utils_exception.h"
#include "qd_utils_export.h"

class QD_UTILS_EXPORT QD_FileMap {
 public:
  // A new map of the whole file, or null when path is null or the file
  // cannot be mapped (missing, unreadable, empty, a directory, 4 GiB or
  // more). The caller deletes it. The extra arguments serve other
  // platforms and are ignored here.
  static QD_FileMap* GetPlatformFileMap(const char* path);
  static QD_FileMap* GetPlatformFileMap(const char* path, bool, unsigned);

  virtual ~QD_FileMap();
  // Locks or unlocks the mapped pages in memory: 1, or a result code.
  // The base cannot lock and returns -4 (unimplemented).
  virtual int LockMap() const;
  virtual int UnlockMap() const;

  const void* GetBasePtr() const { return base_; }
  unsigned GetSize() const { return length_; }

 protected:
  QD_FileMap() = default;
  QD_FileMap(const QD_FileMap&) = delete;
  QD_FileMap& operator=(const QD_FileMap&) = delete;

  unsigned length_ = 0;
  const void* base_ = nullptr;
};

#endif
