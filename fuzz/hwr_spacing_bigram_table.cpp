// The Korean spacing pair statistics over arbitrary files in a directory of
// the process's own: a file is used whole or not at all, every lookup stays
// inside its records, and the scores of the input's own text are finite.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/auto_spacing.h"
#include "engine/spacing_bigram_table.h"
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qd::hwr::engine;
  const std::string path = Directory() + "bigram.dic";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  QD_FUZZ_CHECK(file != nullptr);
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  ResetSpacingBigramTable();
  const long count = LoadSpacingBigramTable(path.c_str());
  const SpacingBigramTable& table = SpacingBigrams();
  QD_FUZZ_CHECK(count == static_cast<long>(table.records.size()));
  QD_FUZZ_CHECK(count <= static_cast<long>(kMaxBigramRecords));
  QD_FUZZ_CHECK(table.ends.empty() || table.ends.back() == table.records.size());
  // The second load keeps the first result without reading.
  QD_FUZZ_CHECK(LoadSpacingBigramTable(path.c_str()) == count);

  // Pairs and text taken from the input's tail.
  qdfuzz::FuzzInput in(size > 64 ? data + size - 64 : data, size > 64 ? 64 : size);
  while (in.Remaining() >= 4) {
    const std::uint16_t first = in.Unit();
    const std::uint16_t second = in.Unit();
    if (const BigramRecord* r = FindBigram(table, first, second)) {
      QD_FUZZ_CHECK(r >= table.records.data() && r < table.records.data() + table.records.size());
      QD_FUZZ_CHECK(r->second == second);
    }
  }
  const std::string text(reinterpret_cast<const char*>(data), size < 256 ? size : 256);
  for (const SpacingScore& s : ScoreSpacingBoundaries(text)) {
    QD_FUZZ_CHECK(std::isfinite(s.S) && std::isfinite(s.L) && std::isfinite(s.R));
    QD_FUZZ_CHECK(s.offset < text.size() || text.empty());
  }
  ResetSpacingBigramTable();
  return 0;
}
