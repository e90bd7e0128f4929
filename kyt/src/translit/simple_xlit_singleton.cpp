/*
 * Copies a scheme's four constant tables into ordered maps with a grouped index, under a lock so
 * that concurrent first translations build them once. Finalize drops the maps and clears the flag,
 * after which the next FullyInitialize call builds them again.
 */
#include "translit/simple_xlit_singleton.h"

namespace qd {
namespace kyt {
namespace internal {

namespace {

qd_ustring FromTable(const char16_t* text) {
  qd_ustring result;
  for (; *text != 0; ++text) result += static_cast<unsigned short>(*text);
  return result;
}

} // namespace

void SimpleXLitSingleton::Finalize() {
  for (auto& map : maps_) map.reset();
  initialized_ = false;
}

void SimpleXLitSingleton::FullyInitialize(const SimpleXLitMappingTable* initial,
                                          const SimpleXLitMappingTable* main,
                                          const SimpleXLitMappingTable* final,
                                          const SimpleXLitMappingTable* entire) {
  QD_UTIL::WithMutex lock(mutex_);
  if (initialized_) return;
  const SimpleXLitMappingTable* tables[4] = {initial, main, final, entire};
  for (int i = 0; i < 4; ++i) {
    // Each map is moved into maps_ only when complete, so if an exception ends a build midway, the
    // next call keeps the finished maps and resumes at the first empty slot.
    if (maps_[i]) continue;
    auto map = std::make_unique<ustrMap>();
    for (const SimpleXLitMappingTable* row = tables[i]; row != nullptr && row->key != nullptr;
         ++row) {
      qd_ustring key = FromTable(row->key);
      if (key.size() > map->maxKeyLength) map->maxKeyLength = static_cast<unsigned>(key.size());
      map->entries[key] = FromTable(row->replacement);
    }
    map->index();
    maps_[i] = std::move(map);
  }
  initialized_ = true;
  ++builds_;
}

} // namespace internal
} // namespace kyt
} // namespace qd
