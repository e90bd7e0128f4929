// Helpers shared by the fuzz targets: a reader that takes typed values off
// the front of the fuzzer's input, an in-memory file for readers that only
// take a path, and the check that stops a run on a broken invariant.
#ifndef QD_FUZZ_FUZZ_INPUT_H
#define QD_FUZZ_FUZZ_INPUT_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace qdfuzz {

// Stops the run with a message when an invariant of the code under test
// does not hold; libFuzzer then saves the input like any crash.
#define QD_FUZZ_CHECK(cond)                                                         \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

// Takes bytes off the front of the input; past the end every value is 0.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  size_t Remaining() const { return static_cast<size_t>(end_ - p_); }
  bool Empty() const { return p_ == end_; }
  const uint8_t* Position() const { return p_; }

  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  uint16_t Unit() {
    uint16_t lo = Byte();
    return static_cast<uint16_t>(lo | (Byte() << 8));
  }
  uint32_t Word() {
    uint32_t lo = Unit();
    return lo | (static_cast<uint32_t>(Unit()) << 16);
  }

  // The rest of the input, as bytes, 16-bit units or 32-bit units (little
  // endian; a partial last unit is dropped).
  std::vector<uint8_t> RestBytes() {
    std::vector<uint8_t> v(p_, end_);
    p_ = end_;
    return v;
  }
  std::vector<uint16_t> RestUnits() {
    std::vector<uint16_t> v;
    while (Remaining() >= 2) v.push_back(Unit());
    p_ = end_;
    return v;
  }
  std::vector<uint32_t> RestWords() {
    std::vector<uint32_t> v;
    while (Remaining() >= 4) v.push_back(Word());
    p_ = end_;
    return v;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// A file that lives in memory (memfd), reachable by a path, rewritten for
// every input. Readers open it by its path as they would any file.
class MemFile {
 public:
  MemFile() {
    fd_ = memfd_create("qdfuzz", 0);
    if (fd_ < 0) {
      std::perror("memfd_create");
      std::abort();
    }
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemFile() { close(fd_); }
  MemFile(const MemFile&) = delete;
  MemFile& operator=(const MemFile&) = delete;

  // Replaces the file's contents.
  void Write(const void* data, size_t size) {
    if (ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) != 0) std::abort();
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      ssize_t n = write(fd_, p, size);
      if (n <= 0) std::abort();
      p += n;
      size -= static_cast<size_t>(n);
    }
  }
  const char* Path() const { return path_.c_str(); }

 private:
  int fd_;
  std::string path_;
};

// Offsets in (start, end) pairs, each pair ordered, all inside a text of
// the length: what a translator result's language and field spans must be.
inline bool SpansInside(const size_t* spans, size_t count, size_t length) {
  if (count == 0) return true;
  if (spans == nullptr || count % 2 != 0) return false;
  for (size_t i = 0; i < count; i += 2) {
    if (spans[i] > spans[i + 1] || spans[i + 1] > length) return false;
  }
  return true;
}

} // namespace qdfuzz

#endif
