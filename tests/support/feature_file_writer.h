// Writers of the two feature files the utilities map: the entry array of a
// table built with addIndex (12 bytes per entry, as in memory), then the
// padding and one record per entry that the layouts put behind it.
#ifndef QD_TEST_SUPPORT_FEATURE_FILE_WRITER_H
#define QD_TEST_SUPPORT_FEATURE_FILE_WRITER_H

#include <array>
#include <string>
#include <vector>

namespace qdtest {

using FeatureTagRecord = std::array<unsigned char, 16>;

// n entries, 4 bytes of padding when n is odd, n little-endian doubles.
std::string FeatureWeightFile(const void* entries, unsigned n, const std::vector<double>& weights);

// n entries, 12n mod 16 bytes of padding, n records of 16 bytes.
std::string FeatureTagFile(const void* entries, unsigned n,
                           const std::vector<FeatureTagRecord>& records);

} // namespace qdtest

#endif
