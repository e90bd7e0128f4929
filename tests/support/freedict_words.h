// Reads a Debian FreeDict dictionary (dict-freedict-ara-eng, ...:
// /usr/share/dictd/freedict-<pair>.index and .dict.dz) for tests that want
// real headwords with a meaning: each headword of the index with the first
// sense of its entry ("1. " and the like dropped), in index order, UTF-8.
// The compressed text is read through gzip.
//
//   auto entries = qdtest::ReadFreedict("ara-eng", "dict-freedict-ara-eng");
//
// Missing files throw std::runtime_error naming the package, which a test
// reports as a failure.
#ifndef QD_TEST_SUPPORT_FREEDICT_WORDS_H
#define QD_TEST_SUPPORT_FREEDICT_WORDS_H

#include <string>
#include <string_view>
#include <vector>

namespace qdtest {

struct FreedictEntry {
  std::string headword;
  std::string sense; // the first sense; empty when the entry has none
};

std::vector<FreedictEntry> ReadFreedict(std::string_view pair, std::string_view package);

} // namespace qdtest

#endif
