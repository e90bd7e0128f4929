/*
 * Collects entries one by one and hands the whole list to a fresh Rook7Writer when the image is
 * built.
 */
#include "korean_user_dictionary_writer.h"

#include <stdexcept>

namespace qdtest {

void KoreanUserDictionaryWriter::Add(const std::string& key, uint8_t category,
                                     const std::vector<uint8_t>& pattern) {
  if (pattern.size() > 3) {
    throw std::invalid_argument("a user dictionary value holds at most three pattern bytes");
  }
  Rook7Entry entry;
  // Going through unsigned char avoids sign extension: byte 0xB0 becomes 0x00B0, not 0xFFB0.
  for (unsigned char byte : key) {
    entry.key.push_back(static_cast<char16_t>(byte));
  }
  // Unset pattern bytes stay zero, so {2, 2} and {2, 2, 0} give the same value.
  entry.value.assign(4, '\0');
  entry.value[0] = static_cast<char>(category);
  for (size_t i = 0; i < pattern.size(); ++i) {
    entry.value[1 + i] = static_cast<char>(pattern[i]);
  }
  entries_.push_back(std::move(entry));
}

std::string KoreanUserDictionaryWriter::Build() {
  Rook7Writer writer;
  writer.AddEntryPoint("main", entries_);
  return writer.Build();
}

} // namespace qdtest
