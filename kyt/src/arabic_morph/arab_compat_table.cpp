/*
 * Loads the square table from a file, one byte for each cell. The file has no header: its size
 * alone gives N. System errors go through ResultFromErrno, and the members are assigned only after
 * the last check.
 */
#include "arabic_morph/arab_compat_table.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qd_error_string.h"

namespace arab_dictionary {

int CompatTable::ResultFromErrno(int error) {
  switch (error) {
  case ENOENT:
  case ENAMETOOLONG: return QD_RESULT_FILE_NOT_FOUND;
  case ENOMEM: return QD_RESULT_OUT_OF_MEMORY;
  case EACCES: return QD_RESULT_PERMISSION_DENIED;
  case EFAULT: return QD_RESULT_INVALID_ARGUMENT;
  default: return QD_RESULT_SYSTEM_ERROR;
  }
}

int CompatTable::SetTableFromFile(const char* path) {
  if (!path || !*path) return QD_RESULT_INVALID_ARGUMENT;
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return ResultFromErrno(errno);
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    // Kept before close, which may set errno itself.
    const int error = errno;
    ::close(fd);
    return ResultFromErrno(error);
  }
  // The size as the format counts it: 32 bits.
  const uint32_t size = static_cast<uint32_t>(info.st_size);
  // The small addition keeps a root from falling just under a whole number when it is cut. A size
  // of 10001 gives n = 100, and 100 * 100 then differs from the size.
  const unsigned n = static_cast<unsigned>(std::sqrt(static_cast<double>(size) + 0.00001));
  if (n < kMinSize || n > kMaxSize || static_cast<uint64_t>(n) * n != size ||
      static_cast<uint64_t>(info.st_size) != size) {
    ::close(fd);
    return QD_RESULT_INVALID_FILE_FORMAT;
  }
  std::vector<uint8_t> bytes(size);
  const ssize_t got = ::read(fd, bytes.data(), size);
  const int error = errno;
  ::close(fd);
  if (got < 0) return ResultFromErrno(error);
  // A table with missing rows would allow or forbid pairs by chance.
  if (static_cast<uint32_t>(got) != size) return QD_RESULT_SYSTEM_ERROR;
  table_ = std::move(bytes);
  size_ = n;
  owner_ = true;
  return 1;
}

} // namespace arab_dictionary
