/*
 * Serialises pair statistics as an index of running record ends followed by the records.
 * SpacingBigramImage appends the records in one pass over the map while counting them per first
 * syllable, then sums those counts into the index.
 */
#include "spacing_bigram_writer.h"

#include <vector>

namespace qdtest {

namespace {

constexpr int kSyllables = 2350;

int SyllableIndex(std::uint16_t code) {
  const int lead = code >> 8;
  const int trail = code & 0xFF;
  if (lead < 0xB0 || lead > 0xC8 || trail < 0xA1 || trail > 0xFE) {
    return -1;
  }
  // Each lead byte covers 94 codes: 0xB0A1 gives 0 and 0xB1A1 gives 94.
  const int k = (lead - 0xB0) * 94 + (trail - 0xA1);
  return k < kSyllables ? k : -1;
}

void AppendU32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    out += static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

} // namespace

std::string SpacingBigramImage(const SpacingBigramCounts& counts) {
  // The map orders by first, then second: the file's order.
  std::vector<std::uint32_t> perSyllable(kSyllables, 0);
  std::string records;
  for (const auto& [pair, c] : counts) {
    const int k = SyllableIndex(pair.first);
    if (k < 0) {
      continue;
    }
    ++perSyllable[static_cast<std::size_t>(k)];
    records += static_cast<char>(pair.second >> 8);
    records += static_cast<char>(pair.second & 0xFF);
    for (std::uint8_t n : c) {
      records += static_cast<char>(n);
    }
  }
  std::string out;
  std::uint32_t end = 0;
  for (std::uint32_t n : perSyllable) {
    // Ends count records, not bytes. Counts of 2, 0 and 1 give 2, 2 and 3, so a syllable without
    // records repeats the previous end.
    end += n;
    AppendU32(out, end);
  }
  return out + records;
}

} // namespace qdtest
