// Writes the Korean engine's user dictionary: a compact binary dictionary
// (record 16, value unit 4) whose keys are engine text widened byte by byte
// to 16-bit units and whose 4-byte value starts with the category byte; a
// compound noun has category 'd' (100) followed by the pattern of its
// components.
//
//   qdtest::KoreanUserDictionaryWriter w;
//   w.Add(engineText, 15);                // a predicate stem
//   w.Add(compound, 100, {2, 2, 0});      // a compound noun with its pattern
//   std::string image = w.Build();
#ifndef QD_TEST_SUPPORT_KOREAN_USER_DICTIONARY_WRITER_H
#define QD_TEST_SUPPORT_KOREAN_USER_DICTIONARY_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

#include "rook7_writer.h"

namespace qdtest {

class KoreanUserDictionaryWriter {
 public:
  // `key` is engine text (bytes); at most three pattern bytes follow the
  // category in the value.
  void Add(const std::string& key, uint8_t category, const std::vector<uint8_t>& pattern = {});
  std::string Build();

 private:
  std::vector<Rook7Entry> entries_;
};

} // namespace qdtest

#endif
