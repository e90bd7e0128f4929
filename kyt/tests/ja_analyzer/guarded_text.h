// A UTF-16 text placed at the very end of a readable page, followed by a
// page that cannot be read: a lookup that reads past the length it was given
// faults at once, with or without the sanitizers.
#ifndef QD_KYT_TESTS_JA_ANALYZER_GUARDED_TEXT_H
#define QD_KYT_TESTS_JA_ANALYZER_GUARDED_TEXT_H

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace qdtest {

class GuardedText {
 public:
  explicit GuardedText(const std::u16string& text) {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bytes = text.size() * 2;
    pages_ = (bytes + page_ - 1) / page_ + 1;
    if (pages_ < 2) pages_ = 2;
    void* p =
        mmap(nullptr, pages_ * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<char*>(p);
    char* guard = base_ + (pages_ - 1) * page_;
    if (mprotect(guard, page_, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
    units_ = reinterpret_cast<unsigned short*>(guard - bytes);
    if (bytes) std::memcpy(units_, text.data(), bytes);
    length_ = static_cast<unsigned>(text.size());
  }
  ~GuardedText() { munmap(base_, pages_ * page_); }
  GuardedText(const GuardedText&) = delete;
  GuardedText& operator=(const GuardedText&) = delete;

  const unsigned short* data() const { return units_; }
  unsigned size() const { return length_; }

 private:
  size_t page_ = 0;
  size_t pages_ = 0;
  char* base_ = nullptr;
  unsigned short* units_ = nullptr;
  unsigned length_ = 0;
};

} // namespace qdtest

#endif
