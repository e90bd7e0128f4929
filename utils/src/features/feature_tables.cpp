// The two kinds of feature file, mapped whole and used in place. The entry
// count n comes from the file's size (divided by 20 for weights, by 28 for
// tags); a file without an entry, or too short for the layout of its n
// entries, is refused rather than read past its end.
#include "features/feature_layouts.h"
#include "qd_error_string.h"
#include "qd_feature_hash_table.h"

namespace {

// Maps a file and checks that its layout fits; the map, or null with the
// result code.
std::unique_ptr<QD_FileMap> map_file(const char* path, bool tags, unsigned& n,
                                     std::size_t& recordsAt, int& result) {
  std::unique_ptr<QD_FileMap> map(QD_FileMap::GetPlatformFileMap(path));
  if (map == nullptr) {
    result = QD_RESULT_SYSTEM_ERROR;
    return nullptr;
  }
  const std::size_t bytes = map->GetSize();
  n = static_cast<unsigned>(bytes / (tags ? 28 : 20));
  recordsAt =
      tags ? qd::utils::internal::TagRecordsOffset(n) : qd::utils::internal::WeightValuesOffset(n);
  const std::size_t needed = recordsAt + std::size_t(n) * (tags ? 16 : 8);
  if (n == 0 || needed > bytes) {
    result = QD_RESULT_INVALID_FILE_FORMAT;
    return nullptr;
  }
  result = 1;
  return map;
}

} // namespace

QD_FeatureHashTable::QD_FeatureHashTable() = default;
QD_FeatureHashTable::~QD_FeatureHashTable() = default;

int QD_FeatureHashTable::InitializeFromFile(const char* path) {
  unsigned n = 0;
  std::size_t at = 0;
  int result = 0;
  std::unique_ptr<QD_FileMap> map = map_file(path, false, n, at, result);
  if (map == nullptr) return result;
  const auto* base = static_cast<const unsigned char*>(map->GetBasePtr());
  UseMappedEntries(reinterpret_cast<const Entry*>(base), n);
  values = reinterpret_cast<const double*>(base + at);
  fileMap = std::move(map);
  return 1;
}

bool QD_FeatureHashTable::find(const unsigned char* key, unsigned length, double& weight) const {
  unsigned index = 0;
  if (values == nullptr || !findIndex(key, length, index)) return false;
  weight = values[index];
  return true;
}

QD_FeatureTagHashTable::QD_FeatureTagHashTable() = default;
QD_FeatureTagHashTable::~QD_FeatureTagHashTable() = default;

int QD_FeatureTagHashTable::InitializeFromFile(const char* path) {
  unsigned n = 0;
  std::size_t at = 0;
  int result = 0;
  std::unique_ptr<QD_FileMap> map = map_file(path, true, n, at, result);
  if (map == nullptr) return result;
  const auto* base = static_cast<const unsigned char*>(map->GetBasePtr());
  UseMappedEntries(reinterpret_cast<const Entry*>(base), n);
  tagEntries = reinterpret_cast<const FeatureTagEntry*>(base + at);
  fileMap = std::move(map);
  return 1;
}

bool QD_FeatureTagHashTable::find(const unsigned char* key, unsigned length,
                                  const FeatureTagEntry** records) const {
  unsigned found = 0;
  return find(key, length, records, size, found);
}

bool QD_FeatureTagHashTable::find(const unsigned char* key, unsigned length,
                                  const FeatureTagEntry** records, unsigned capacity,
                                  unsigned& found) const {
  found = 0;
  unsigned i = 0;
  if (tagEntries == nullptr || !findIndex(key, length, i)) return false;
  const std::uint32_t hash = entries[i].hash;
  const std::uint8_t tag = entries[i].tag;
  for (unsigned steps = 0; steps < size; ++steps) {
    const Entry& e = entries[i];
    if (e.tag == 0) return false; // a free entry inside a chain
    if (e.hash == hash && e.tag == tag) {
      if (found < capacity) records[found] = &tagEntries[i];
      ++found;
    }
    if (!InTable(e.next)) break;
    i = e.next;
  }
  return found > 0;
}
