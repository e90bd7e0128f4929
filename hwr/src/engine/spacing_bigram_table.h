// The pair statistics of automatic spacing, bigram.dic: for each KS X 1001
// Hangul syllable, the syllables seen after it, each with four counts of
// how the pair stood in spaced text. Read at most once per process.
//
// File layout (little-endian): 2,350 unsigned 32-bit index values, one per
// syllable in code order (k = lead * 94 + trail - 16705), each the end
// (exclusive) of that syllable's records, the start being the value before
// (0 for the first); the last value is the record count, at most
// kMaxBigramRecords. Then the records, 6 bytes each: the second syllable's
// lead and trail byte, and the counts "before" (a space before the pair),
// "between" (a space between its syllables), "after" (a space after it)
// and "joined" (no space). Within one first syllable the records ascend by
// lead * 256 + trail.
//
// A file whose index decreases, whose ends exceed the record count, whose
// count exceeds the limit or that holds fewer records than its index names
// is not used: no table, as for a missing file.
#ifndef QD_HWR_ENGINE_SPACING_BIGRAM_TABLE_H
#define QD_HWR_ENGINE_SPACING_BIGRAM_TABLE_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace qd::hwr::engine {

constexpr int kBigramSyllables = 2350;
constexpr std::uint32_t kMaxBigramRecords = 156487;

struct BigramRecord {
  std::uint16_t second; // lead * 256 + trail of the second syllable
  std::uint8_t before;
  std::uint8_t between;
  std::uint8_t after;
  std::uint8_t joined;
};

struct SpacingBigramTable {
  std::vector<std::uint32_t> ends; // kBigramSyllables values, or none
  std::vector<BigramRecord> records;
};

// Parses a file's bytes; false (and an empty table) when they do not hold
// a well-formed table.
bool ParseSpacingBigramTable(std::string_view bytes, SpacingBigramTable* table);

// Reads the process-wide table on the first call: the number of records
// read, 0 when the file cannot be opened or is not well-formed. Later
// calls return the first result without touching any file.
long LoadSpacingBigramTable(const char* path);

// Forgets the table and the attempt, so that the next load reads a file
// again: for tests and fuzz targets, which load several tables in one
// process.
void ResetSpacingBigramTable();

// The process-wide table (empty until a load succeeded).
const SpacingBigramTable& SpacingBigrams();

// The record of the pair (first, second), each a KS X 1001 character's
// lead * 256 + trail, or null when the first is no Hangul syllable of the
// index or the pair is not listed.
const BigramRecord* FindBigram(const SpacingBigramTable& table, std::uint16_t first,
                               std::uint16_t second);

} // namespace qd::hwr::engine

#endif
