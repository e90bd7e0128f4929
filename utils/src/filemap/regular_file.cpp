/*
 * Opens files for reading, refusing those that are not regular, and reads what is left of a stream
 * into a string. The type is checked on the open descriptor and not on the path, so the file
 * checked is the one that gets read. Failures come back as -1, null or false with the cause in
 * errno, which is therefore kept across the closing calls.
 */
#include "filemap/regular_file.h"
#include "qd_regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qd::utils::internal {

int OpenRegularFile(const char* path) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    return -1;
  }
  // Reads block again, as a regular file's do.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::FILE* OpenRegularStream(const char* path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (!file) {
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return file;
}

} // namespace qd::utils::internal

std::FILE* QD_OpenRegularFile(const char* path) {
  return qd::utils::internal::OpenRegularStream(path);
}

bool QD_ReadRegularStream(std::FILE* file, std::string& text) {
  text.clear();
  if (file == nullptr) {
    errno = EINVAL;
    return false;
  }
  struct stat st {};
  if (::fstat(::fileno(file), &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
    return false;
  }
  const long at = std::ftell(file);
  const unsigned long long size = static_cast<unsigned long long>(st.st_size);
  // Reading starts at the stream's position: 100 bytes with position 40 give 60. A failed ftell
  // (-1) counts as position 0, and a position at or past the end gives an empty text and success.
  const unsigned long long from = at > 0 ? static_cast<unsigned long long>(at) : 0;
  if (size <= from) return true;
  if (size - from > text.max_size()) {
    errno = EFBIG;
    return false;
  }
  text.resize(static_cast<std::size_t>(size - from));
  const std::size_t got = std::fread(&text[0], 1, text.size(), file);
  // A file that has shrunk since fstat gives fewer bytes than asked for; that is no failure.
  text.resize(got);
  if (std::ferror(file)) {
    if (errno == 0) errno = EIO;
    return false;
  }
  return true;
}

bool QD_ReadRegularFile(const char* path, std::string& text) {
  text.clear();
  std::FILE* file = QD_OpenRegularFile(path);
  if (file == nullptr) return false;
  const bool ok = QD_ReadRegularStream(file, text);
  const int error = errno;
  std::fclose(file);
  errno = error;
  return ok;
}
