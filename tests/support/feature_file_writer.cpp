/*
 * Assembles the two file images as byte strings by copying the entry array raw and appending
 * padding and records. The caller's entries must span at least 12 * n bytes.
 */
#include "feature_file_writer.h"

#include <cstring>

namespace qdtest {

std::string FeatureWeightFile(const void* entries, unsigned n, const std::vector<double>& weights) {
  std::string file(static_cast<const char*>(entries), 12 * std::size_t(n));
  // One entry ends at byte 12, and the padding moves the first double to 16; two entries end at 24
  // and need none.
  if (n % 2 == 1) file.append(4, '\0');
  for (unsigned i = 0; i < n; ++i) {
    double w = i < weights.size() ? weights[i] : 0.0;
    char bytes[8];
    std::memcpy(bytes, &w, 8); // the host is little-endian, as the files are
    file.append(bytes, 8);
  }
  return file;
}

std::string FeatureTagFile(const void* entries, unsigned n,
                           const std::vector<FeatureTagRecord>& records) {
  std::string file(static_cast<const char*>(entries), 12 * std::size_t(n));
  // The padding is the remainder itself: one entry gives 12 + 12 = 24 bytes before the first
  // record.
  file.append(file.size() % 16, '\0');
  for (unsigned i = 0; i < n; ++i) {
    FeatureTagRecord r{};
    if (i < records.size()) r = records[i];
    file.append(reinterpret_cast<const char*>(r.data()), r.size());
  }
  return file;
}

} // namespace qdtest
