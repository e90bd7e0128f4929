// The index and the records are checked against each other and against
// the bytes read before anything is kept, so that a lookup never reads
// outside the records.
#include "engine/spacing_bigram_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace qd::hwr::engine {

namespace {

constexpr std::size_t kIndexBytes = 4 * kBigramSyllables;
constexpr std::size_t kRecordBytes = 6;

struct LoadedTable {
  SpacingBigramTable table;
  // Set before the file is opened, so a failed load also counts as the one attempt and later calls
  // return 0.
  bool tried = false;
  long count = 0;
};

LoadedTable& Loaded() {
  // Never destroyed: a coordinator released during the program's exit
  // may still free what it holds after static objects are gone.
  static LoadedTable* const loaded = new LoadedTable;
  return *loaded;
}

// Takes the highest byte first, so the result does not depend on the host's byte order: 01 02 00
// 00 gives 0x0201 = 513. The caller makes sure that four bytes exist at `at`.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

} // namespace

// Clears the table first and fills local vectors, which move into it only after every check has
// passed; a failure at any point therefore leaves it empty.
bool ParseSpacingBigramTable(std::string_view bytes, SpacingBigramTable* table) {
  table->ends.clear();
  table->records.clear();
  if (bytes.size() < kIndexBytes) {
    return false;
  }
  std::vector<std::uint32_t> ends(kBigramSyllables);
  std::uint32_t previous = 0;
  for (int k = 0; k < kBigramSyllables; ++k) {
    ends[static_cast<std::size_t>(k)] = ReadU32(bytes, 4 * static_cast<std::size_t>(k));
    // Equal neighbours are allowed and mean a syllable without records. As the values never
    // decrease, the last one bounds them all, so checking it against the file size covers every
    // range.
    if (ends[static_cast<std::size_t>(k)] < previous) {
      return false;
    }
    previous = ends[static_cast<std::size_t>(k)];
  }
  const std::uint32_t count = ends.back();
  // The subtraction cannot wrap, since the size was checked against the index above. Bytes beyond
  // the last record are ignored.
  if (count > kMaxBigramRecords || bytes.size() - kIndexBytes < count * kRecordBytes) {
    return false;
  }
  std::vector<BigramRecord> records(count);
  for (std::uint32_t r = 0; r < count; ++r) {
    const auto* p =
        reinterpret_cast<const unsigned char*>(bytes.data()) + kIndexBytes + kRecordBytes * r;
    // The syllable is stored lead byte first, unlike the little-endian index: B0 A1 becomes
    // 0xB0A1, the form FindBigram compares.
    records[r] = {static_cast<std::uint16_t>(p[0] << 8 | p[1]), p[2], p[3], p[4], p[5]};
  }
  table->ends = std::move(ends);
  table->records = std::move(records);
  return true;
}

long LoadSpacingBigramTable(const char* path) {
  LoadedTable& loaded = Loaded();
  if (loaded.tried) {
    return loaded.count;
  }
  loaded.tried = true;
  std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    return 0;
  }
  std::string bytes;
  char block[65536];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
    bytes.append(block, got);
  }
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart and must
  // be asked before the file is closed.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || !ParseSpacingBigramTable(bytes, &loaded.table)) {
    return 0;
  }
  loaded.count = static_cast<long>(loaded.table.records.size());
  return loaded.count;
}

// Replaces the records too, so pointers obtained from FindBigram on this table must not be used
// afterwards.
void ResetSpacingBigramTable() { Loaded() = LoadedTable(); }

const SpacingBigramTable& SpacingBigrams() { return Loaded().table; }

const BigramRecord* FindBigram(const SpacingBigramTable& table, std::uint16_t first,
                               std::uint16_t second) {
  const int trail = first & 0xFF;
  // 16705 is 0xB0 * 94 + 0xA1, so 0xB0A1 gives row 0, 0xB1A1 gives 94 and 0xC8FE gives 2349, the
  // last row.
  const int k = (first >> 8) * 94 + trail - 16705;
  // A trail byte outside the row would name another row's syllable.
  if (table.ends.empty() || k < 0 || k >= kBigramSyllables || trail < 0xA1 || trail > 0xFE) {
    return nullptr;
  }
  const std::uint32_t begin = k == 0 ? 0 : table.ends[static_cast<std::size_t>(k - 1)];
  const std::uint32_t end = table.ends[static_cast<std::size_t>(k)];
  const auto first_record = table.records.begin() + begin;
  const auto last_record = table.records.begin() + end;
  // lower_bound needs the syllable's records in ascending order and yields the first one not below
  // `second`, which may be a different syllable or the end; hence both tests before the record is
  // returned.
  const auto found = std::lower_bound(
      first_record, last_record, second,
      [](const BigramRecord& record, std::uint16_t key) { return record.second < key; });
  return found != last_record && found->second == second ? &*found : nullptr;
}

} // namespace qd::hwr::engine
