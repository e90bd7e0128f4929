// The Korean spacing correction list over arbitrary files, read from and
// rewritten in a directory of the process's own: what loads is sorted, a
// rewritten file loads back to the same list without another rewrite, and
// applying the list to the input's text writes only inside its tags.
#include <algorithm>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/auto_spacing.h"
#include "engine/spacing_correction_list.h"
#include "fuzz_input.h"

namespace {

// A directory of this process's own, ending in '/'.
const std::string& Directory() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/qdfuzz-hwr-spacing-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    return std::string(made) + "/";
  }();
  return dir;
}

} // namespace

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) out.append(block, got);
    std::fclose(f);
  }
  return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  const std::string path = Directory() + "jov-asp.dic";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  QD_FUZZ_CHECK(file != nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);

  QD_FUZZ_CHECK(LoadSpacingCorrectionList(path.c_str()) == 0);
  SetSpacingCorrectionListLoaded(true);
  const auto entries = SpacingCorrections();
  QD_FUZZ_CHECK(entries.size() <= kMaxSpacingCorrections);
  for (std::size_t i = 1; i < entries.size(); ++i) {
    QD_FUZZ_CHECK(!(entries[i].joined < entries[i - 1].joined));
  }
  // The input's own text, chunk by chunk, against the list.
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of(" \t\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string chunk = bytes.substr(start, std::min<std::size_t>(end - start, kMaxSpacingChunk));
    std::string tags(chunk.size(), 'F');
    ApplySpacingCorrections(chunk, tags);
    QD_FUZZ_CHECK(tags.size() == chunk.size());
    RespaceChunkFromList(chunk);
    QD_FUZZ_CHECK(chunk.size() <= kMaxSpacingChunk);
    start = end + 1;
  }
  // A rewritten (or sorted) file reads back to the same list.
  const std::string before = ReadWholeFile(path);
  QD_FUZZ_CHECK(LoadSpacingCorrectionList(path.c_str()) == 0);
  QD_FUZZ_CHECK(ReadWholeFile(path) == before);
  const auto again = SpacingCorrections();
  QD_FUZZ_CHECK(again.size() == entries.size());
  FreeSpacingCorrectionList();
  return 0;
}
