// Tar member lookup on arbitrary archives: every name found in a header-sized
// block is looked up, and whatever FindFile returns must be a block-aligned
// stretch of the archive itself, wholly inside it.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "qd_tar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qdfuzz::MemFile file;
  file.Write(data, size);
  std::unique_ptr<QD_TarFile> tar(QD_TarFile::Open(file.Path()));
  if (!tar) return 0;

  for (size_t block = 0; block < size; block += 512) {
    const char* field = reinterpret_cast<const char*>(data + block);
    const size_t limit = std::min<size_t>(100, size - block);
    const std::string name(field, strnlen(field, limit));
    unsigned length = 0;
    const void* member = tar->FindFile(name.c_str(), length);
    if (!member) continue;
    bool inside = false;
    for (size_t start = 512; !inside && start + length <= size; start += 512)
      inside = std::memcmp(member, data + start, length) == 0;
    QD_FUZZ_CHECK(inside);
  }
  return 0;
}
