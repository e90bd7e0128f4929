#include "qd_unixfilemap.h"

#include "filemap/regular_file.h"

#include "qd_log.h"
#include "qd_error_string.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void LogMappingFailure(const char* path, int error) {
  QD_Log::LogMsg(QD_Log::kErrorChannel, "File mapping failure on %s for %s: %s\n", path, "mmap",
                 std::strerror(error));
}

} // namespace

QD_UnixFileMap::QD_UnixFileMap(const char* path) {
  // Only a regular file can be mapped whole (see filemap/regular_file.h):
  // any other is a mapping failure, as mmap itself reports for a directory.
  int fd = qd::utils::internal::OpenRegularFile(path);
  if (fd < 0) {
    if (errno != EISDIR && errno != ENODEV) throw QD_FileNotFoundException(errno);
    LogMappingFailure(path, ENODEV);
    throw QD_FileMappingException();
  }

  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    throw QD_FileMappingException();
  }
  // The length is kept in 32 bits: a larger file would be mapped only in
  // part and read as if it were complete.
  if (static_cast<uint64_t>(st.st_size) > UINT32_MAX) {
    LogMappingFailure(path, EFBIG);
    ::close(fd);
    throw QD_FileMappingException();
  }

  void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) {
    LogMappingFailure(path, errno);
    ::close(fd);
    throw QD_FileMappingException();
  }
  ::close(fd);
  base_ = p;
  length_ = static_cast<unsigned>(st.st_size);
}

QD_UnixFileMap::~QD_UnixFileMap() {
  if (base_) ::munmap(const_cast<void*>(base_), length_);
}

int QD_UnixFileMap::LockMap() const {
  return ::mlock(base_, length_) == 0 ? QD_RESULT_OK : QD_RESULT_SYSTEM_ERROR;
}

int QD_UnixFileMap::UnlockMap() const {
  return ::munlock(base_, length_) == 0 ? QD_RESULT_OK : QD_RESULT_SYSTEM_ERROR;
}
