// Lookup of regular files inside a tar archive that is mapped into memory:
// the data of a member is used in place. The classic header fields are read
// (the 100-byte name, size, checksum and type flag), and a member's whole
// name is known from the POSIX ustar prefix field, a GNU long-name member
// ("././@LongLink", type 'L') or a PAX extended header's path record.
#ifndef QD_TAR_H
#define QD_TAR_H

#include "qd_utils_export.h"

#include <memory>

class QD_FileMap;

class QD_UTILS_EXPORT QD_TarFile {
 public:
  // The archive mapped whole, or null when the file cannot be mapped. The
  // caller deletes the object, which releases the mapping.
  static QD_TarFile* Open(const char* path);
  ~QD_TarFile();

  QD_TarFile(const QD_TarFile&) = delete;
  QD_TarFile& operator=(const QD_TarFile&) = delete;

  // The data of the first regular file named exactly `name` and its size in
  // bytes, or null (size untouched) when there is none before the end of
  // the archive, a damaged header, or a member that does not fit in the file.
  const void* FindFile(const char* name, unsigned& size) const;

 private:
  explicit QD_TarFile(QD_FileMap* map);

  std::unique_ptr<QD_FileMap> map_;
};

#endif
