/*
 * Makes the platform's map of a file and turns whatever its constructor throws into a null
 * pointer, so callers test the result instead of catching; they own the map they get.
 */
#include "qd_filemap.h"

#include "qd_error_string.h"
#include "qd_unixfilemap.h"

QD_FileMap* QD_FileMap::GetPlatformFileMap(const char* path) {
  return GetPlatformFileMap(path, false, 0);
}

QD_FileMap* QD_FileMap::GetPlatformFileMap(const char* path, bool, unsigned) {
  if (!path) return nullptr;
  try {
    return new QD_UnixFileMap(path);
  } catch (...) {
    // The half-built object was freed by the failing constructor.
    return nullptr;
  }
}

QD_FileMap::~QD_FileMap() = default;

int QD_FileMap::LockMap() const { return QD_RESULT_UNIMPLEMENTED; }

int QD_FileMap::UnlockMap() const { return QD_RESULT_UNIMPLEMENTED; }
